/*
 * Checks that FormatComposite puts its arguments into the {index,width:format} items of a pattern
 * and throws std::invalid_argument when the pattern or an item is bad. Results are compared with
 * expected text from a table, and bad patterns are tried one by one.
 */
#include "engine/text/CompositeFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace engine;

namespace {

const Culture& inv = Culture::Invariant();
const Culture& ru = Culture::Russian();

TEST(CompositeFormat, ItemsFormatTheirArguments) {
    const std::string name = "Apache";
    struct Case {
        // Filled while the table is being built, so an exception from one row ends the test before
        // the loop starts.
        std::string got;
        const char* want;
    };
    // A positive width pads on the left and a negative one on the right. In "{{{0}}}" the outer
    // pairs are literal braces around the item, giving {3}.
    const Case cases[] = {
        {FormatComposite(inv, "{0} of {1:F2}", "fuel", 12.5f), "fuel of 12.50"},
        {FormatComposite(ru, "{0} of {1:F2}", "fuel", 12.5f), "fuel of 12,50"},
        {FormatComposite(inv, "{0:00}:{1:00}", 5, 7), "05:07"},
        {FormatComposite(inv, "{1}{0}{1}", "a", "b"), "bab"},
        {FormatComposite(inv, "{{{0}}}", 3), "{3}"},
        {FormatComposite(inv, "}}{{"), "}{"},
        {FormatComposite(inv, "no items"), "no items"},
        {FormatComposite(inv, "[{0,5}|{0,-5}]", 42), "[   42|42   ]"},
        {FormatComposite(inv, "[{0,3}]", "ё"), "[  ё]"},  // width in UTF-16 units
        {FormatComposite(inv, "[{0 , -3 :0}]", 7), "[7  ]"},
        {FormatComposite(inv, "{0} {1} {2}", true, 'x', 9'000'000'000LL), "True x 9000000000"},
        {FormatComposite(inv, "{0:F1}", 2.45), "2.5"},
        {FormatComposite(inv, "{0}", 1.5f), "1.5"},
        {FormatComposite(ru, "{0}", 1.5), "1,5"},
        {FormatComposite(inv, "{0:F2}", name), "Apache"},  // strings ignore the format
        {FormatComposite(inv, "{0:hh\\:mm\\:ss}", TimeSpan::FromSeconds(3725)), "01:02:05"},
        {FormatComposite(inv, "{0}", TimeSpan::FromSeconds(65)), "00:01:05"},
        {FormatComposite(inv, "{0}%", 5u), "5%"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].got, cases[i].want);
    }
}

TEST(CompositeFormat, MalformedPatternsThrow) {
    // The loop passes a single argument, so index 0 is the only one in range.
    const char* cases[] = {
        "{1}",      // only one argument
        "{0",       "{0:F2",  "{a}", "{}", "{ 0}", "}", "a } b", "{0,}", "{0,-}", "{0:{}}",
        "{0:X}",    // the argument's own format fails
        "{9999999}",
    };
    for (const char* pattern : cases) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(FormatComposite(inv, pattern, 5), std::invalid_argument);
    }
    try {
        // With two arguments the valid indexes are 0 and 1, and the message must name the one that
        // failed.
        FormatComposite(inv, "{2}", 1, 2);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("index 2"), std::string::npos) << e.what();
    }
}

}  // namespace
