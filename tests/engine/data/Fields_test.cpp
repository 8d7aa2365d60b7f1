/*
 * Checks the route from JSON into C++ members and back for each kind of field, using one struct
 * that has them all. ReadInto fills the struct and returns the errors; the round trip tests then
 * write it with JsonFieldWriter and read the result again, and the error tests compare path and
 * message. Two tables supply the cases, so a new kind of field needs a member in AllFields, a line
 * in its Fields and entries in the tables. Asset and prefab references are looked up during the
 * read, so the database root has to be set first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/FieldLister.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFieldWriter.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/data/DataTestTypes.h"

using namespace engine;
using namespace datatest;

namespace {

// Each member is visited under its own name, so the JSON keys in the tables below are these
// identifiers.
struct AllFields {
    bool b = false;
    int i = 0;
    uint8_t u8 = 0;
    int64_t i64 = 0;
    float f = 0.0f;
    double d = 0.0;
    std::string s;
    Weapon e = Weapon::Gun;
    Sides sides = Sides::None;
    Vector2 v2{0.0f};
    Vector3 v3{0.0f};
    Vector4 v4{0.0f};
    Vector2Int v2i{0};
    Vector3Int v3i{0};
    Quaternion q = QuaternionIdentity;
    Color c;
    AnimationCurve curve;
    LayerMaskField mask;
    std::vector<int> ints;
    std::array<float, 3> arr{};
    std::vector<bool> bools;
    Waypoint wp;
    std::vector<Waypoint> wps;
    // Starts with a value so that a null in the file, which clears it, can be told apart from a
    // field that is absent, which leaves it at 1.
    std::optional<int> opt = 1;
    std::optional<Waypoint> optWp;
    AssetRef<TestSettings> settings;
    PrefabRef prefab;

    // The order of these calls matters: errors come out in it, and the lister is expected to name
    // b first.
    void Fields(FieldVisitor& v) {
        v("b", b); v("i", i); v("u8", u8); v("i64", i64); v("f", f); v("d", d); v("s", s); v("e", e); v("sides", sides);
        v("v2", v2); v("v3", v3); v("v4", v4); v("v2i", v2i); v("v3i", v3i); v("q", q); v("c", c);
        v("curve", curve); v("mask", mask); v("ints", ints); v("arr", arr); v("bools", bools);
        v("wp", wp); v("wps", wps); v("opt", opt); v("optWp", optWp); v("settings", settings); v("prefab", prefab);
    }
};

std::vector<AssetError> ReadInto(AllFields& a, const Json& j) {
    std::vector<AssetError> errors;
    JsonFieldReader reader("test.json", errors);
    // The empty path makes error paths start at the field itself, as in "wp.wait". The type name
    // turns up in the message for an unknown field.
    reader.Read(j, "", "AllFields", [&](FieldVisitor& v) { a.Fields(v); });
    return errors;
}

// Sets the good tree as root because the settings and prefab cases load real files, and drops the
// loaded assets after each test. The parameterised suites below build on it.
class Fields : public ::testing::Test {
protected:
    Fields() { AssetDatabase::SetRoot(Fixtures() / "good"); }
    ~Fields() override { AssetDatabase::Clear(); }
    LogCapture log;
};

// One case: the JSON to read and a check of the member it sets. The check runs on the first read
// and again on the value that was written and read back.
struct RoundTrip {
    const char* name;
    const char* json;
    std::function<bool(const AllFields&)> check;
};

// GoogleTest finds this by argument type and prints the case by name instead of dumping its bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

// Some values are picked for their edges. 9007199254740993 is 2 to the power 53 plus 1, which a
// double cannot hold, so a detour through double would give a number ending in 992. Enum number 5
// is Bomb, because Rocket is 4, and 3 is accepted for sides because that enum is marked as flags.
// Members that the JSON leaves out keep their defaults: the object form of Vector3 leaves y at 0,
// a colour without alpha has 1, and the short array keeps 0 in its last place.
const RoundTrip kRoundTrips[] = {
    {"bool", R"({"b": true})", [](const AllFields& a) { return a.b; }},
    {"int", R"({"i": -42})", [](const AllFields& a) { return a.i == -42; }},
    {"uint8 at its top", R"({"u8": 255})", [](const AllFields& a) { return a.u8 == 255; }},
    {"int64 beyond double", R"({"i64": 9007199254740993})", [](const AllFields& a) { return a.i64 == 9007199254740993LL; }},
    {"float", R"({"f": 0.1})", [](const AllFields& a) { return a.f == 0.1f; }},
    {"float infinity", R"({"f": "-Infinity"})", [](const AllFields& a) { return a.f == -std::numeric_limits<float>::infinity(); }},
    {"double", R"({"d": 0.1})", [](const AllFields& a) { return a.d == 0.1; }},
    {"UTF-8 string", R"({"s": "Привет, \"мир\""})", [](const AllFields& a) { return a.s == "Привет, \"мир\""; }},
    {"enum by name", R"({"e": "Rocket"})", [](const AllFields& a) { return a.e == Weapon::Rocket; }},
    {"enum by number", R"({"e": 5})", [](const AllFields& a) { return a.e == Weapon::Bomb; }},
    {"flags by a number of several bits", R"({"sides": 3})", [](const AllFields& a) { return static_cast<int>(a.sides) == 3; }},
    {"Vector2", R"({"v2": [1.5, -2]})", [](const AllFields& a) { return a.v2 == Vector2(1.5f, -2.0f); }},
    {"Vector3 as an object", R"({"v3": {"x": 1, "z": 3}})", [](const AllFields& a) { return a.v3 == Vector3(1, 0, 3); }},
    {"Vector4", R"({"v4": [1, 2, 3, 4]})", [](const AllFields& a) { return a.v4 == Vector4(1, 2, 3, 4); }},
    {"Vector2Int", R"({"v2i": [-3, 7]})", [](const AllFields& a) { return a.v2i == Vector2Int(-3, 7); }},
    {"Vector3Int", R"({"v3i": {"x": 1, "y": 2, "z": 3}})", [](const AllFields& a) { return a.v3i == Vector3Int(1, 2, 3); }},
    {"Quaternion as Euler degrees", R"({"q": [30, 90, 0]})", [](const AllFields& a) { return NearlyEqual(a.q, Euler(30, 90, 0)); }},
    {"Color as a list", R"({"c": [1, 0.5, 0]})", [](const AllFields& a) { return a.c == Color(1, 0.5f, 0, 1); }},
    {"Color as hex", R"({"c": "#FF800080"})",
     [](const AllFields& a) { return a.c.r == 1.0f && std::fabs(a.c.g - 128 / 255.0f) < 1e-6f && a.c.b == 0.0f && std::fabs(a.c.a - 128 / 255.0f) < 1e-6f; }},
    {"Color as an object", R"({"c": {"r": 0.25, "g": 1, "b": 1}})", [](const AllFields& a) { return a.c == Color(0.25f, 1, 1, 1); }},
    {"AnimationCurve", R"({"curve": [{"time": 0, "value": 0, "outTangent": 1}, [1, 2], [2, 2, "Infinity", 0]]})",
     [](const AllFields& a) {
         // The three keys use the three accepted forms: an object, a pair of time and value, and a
         // list of four that adds the tangents. Infinity is given as a string, since JSON has no
         // number for it.
         return a.curve.Length() == 3 && a.curve.Keys()[0].outTangent == 1.0f && a.curve.Keys()[1].value == 2.0f &&
                std::isinf(a.curve.Keys()[2].inTangent);
     }},
    {"layer mask as bits", R"({"mask": 5})", [](const AllFields& a) { return a.mask.value == 5; }},
    {"layer mask as names", R"({"mask": ["Default"]})", [](const AllFields& a) { return a.mask.value == 1; }},
    {"list", R"({"ints": [1, 2, 3]})", [](const AllFields& a) { return a.ints == std::vector<int>{1, 2, 3}; }},
    {"fixed array, partly given", R"({"arr": [1, 2]})", [](const AllFields& a) { return a.arr == std::array<float, 3>{1, 2, 0}; }},
    {"list of bools", R"({"bools": [true, false, true]})", [](const AllFields& a) { return a.bools == std::vector<bool>{true, false, true}; }},
    {"record", R"({"wp": {"position": [1, 2, 3], "wait": 2, "tags": ["a", "b"]}})",
     [](const AllFields& a) { return a.wp.position == Vector3(1, 2, 3) && a.wp.wait == 2.0f && a.wp.tags.size() == 2; }},
    {"list of records", R"({"wps": [{"wait": 1}, {"position": [0, 0, 5]}]})",
     [](const AllFields& a) { return a.wps.size() == 2 && a.wps[0].wait == 1.0f && a.wps[1].position.z == 5.0f; }},
    {"optional with a value", R"({"opt": 7})", [](const AllFields& a) { return a.opt == 7; }},
    {"optional set to null", R"({"opt": null})", [](const AllFields& a) { return !a.opt.has_value(); }},
    {"optional record", R"({"optWp": {"wait": 3}})", [](const AllFields& a) { return a.optWp && a.optWp->wait == 3.0f; }},
    {"asset reference", R"({"settings": "configs/Fast.json"})", [](const AllFields& a) { return a.settings && a.settings->speed == 25.5f; }},
    {"prefab", R"({"prefab": "prefabs/Shell.json"})", [](const AllFields& a) { return a.prefab && a.prefab.path() == "prefabs/Shell.json"; }},
};

class FieldRoundTrip : public Fields, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(FieldRoundTrip, ReadsWritesAndReadsBackTheSameValue) {
    const RoundTrip& c = GetParam();
    AllFields first;
    // Comparing the joined text with an empty string makes a failure print the errors themselves.
    ASSERT_EQ(JoinErrors(ReadInto(first, Json::parse(c.json))), "");
    EXPECT_TRUE(c.check(first)) << "read from " << c.json;

    // The written form may differ from the source text, as a colour given in hex can come back in
    // another form, so it is not compared with c.json but read again and checked by value.
    const Json written = JsonFieldWriter::Write(first);
    AllFields second;
    ASSERT_EQ(JoinErrors(ReadInto(second, written)), "") << written.dump();
    EXPECT_TRUE(c.check(second)) << "read back from " << written.dump();
    // The check looks at one member. Comparing both written documents covers the other fields too,
    // so a value that changes on its way through a file is noticed even if the case is not about
    // it.
    EXPECT_EQ(JsonFieldWriter::Write(second), written);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FieldRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in a test name,
                             // and names must be unique within the suite. "UTF-8 string" becomes
                             // "UTF_8_string", so two cases must not differ in punctuation alone.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(Fields, MembersMissingFromTheFileKeepTheirDefaults) {
    AllFields a;
    // These values differ from the member defaults, so a reader that reset absent fields would be
    // caught as well as one that overwrote them.
    a.i = 17;
    a.s = "kept";
    a.v3 = Vector3(1, 2, 3);
    a.ints = {4, 5};
    ASSERT_TRUE(ReadInto(a, Json::parse(R"({"b": true})")).empty());
    EXPECT_TRUE(a.b);
    EXPECT_EQ(a.i, 17);
    EXPECT_EQ(a.s, "kept");
    EXPECT_EQ(a.v3, Vector3(1, 2, 3));
    EXPECT_EQ(a.ints, (std::vector<int>{4, 5}));
    // Absent is not the same as null: the optional keeps its 1 here, while a null in the file
    // would empty it.
    EXPECT_EQ(a.opt, 1);
}

// One faulty input. The path must match exactly, while message may be just a part of the text
// reported.
struct BadValue {
    const char* json;
    const char* path;
    const char* message;
};

void PrintTo(const BadValue& c, std::ostream* os) { *os << c.json; }

const BadValue kBadValues[] = {
    {R"({"b": 1})", "b", "expected true or false, got the number 1"},
    {R"({"i": 2.5})", "i", "expected a whole number, got the number 2.5"},
    {R"({"u8": 256})", "u8", "256 is out of range for uint8 (0..255)"},
    {R"({"f": "fast"})", "f", "expected a number, got a string \"fast\""},
    {R"({"s": 3})", "s", "expected a string, got the number 3"},
    {R"({"e": "Laser"})", "e", "'Laser' is not a value of Weapon (Gun, Rocket, Bomb)"},
    {R"({"e": -7})", "e", "-7 is not a value of Weapon (Gun, Rocket, Bomb)"},
    {R"({"e": 1})", "e", "1 is not a value of Weapon (Gun, Rocket, Bomb)"},
    {R"({"e": 6.0})", "e", "6 is not a value of Weapon (Gun, Rocket, Bomb)"},
    {R"({"v3": [1, 2]})", "v3", "expected 3 numbers for a Vector3, got 2"},
    {R"({"v2i": [1, 2.5]})", "v2i[1]", "expected a whole number, got the number 2.5"},
    {R"({"c": "#GG0000"})", "c", "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\""},
    {R"({"curve": [[0]]})", "curve[0]", "expected [time, value] or [time, value, inTangent, outTangent]"},
    {R"({"mask": ["Swamp"]})", "mask[0]", "unknown layer 'Swamp'"},
    {R"({"ints": [1, "x"]})", "ints[1]", "expected a whole number, got a string \"x\""},
    {R"({"arr": [1, 2, 3, 4]})", "arr", "expected at most 3 items, got 4"},
    {R"({"wp": {"wait": "soon"}})", "wp.wait", "expected a number"},
    {R"({"wp": {"speed": 1}})", "wp.speed", "unknown field 'speed' (Waypoint has no such field)"},
    {R"({"wps": [{}, {"tags": [1]}]})", "wps[1].tags[0]", "expected a string"},
    {R"({"zzz": 1})", "zzz", "unknown field 'zzz' (AllFields has no such field)"},
    {R"({"i64": 9223372036854775808.0})", "i64", "9.223372036854776e+18 is out of range for long"},
    {R"({"v3": [1e300, 0, 0]})", "v3[0]", "1e+300 is out of range for float"},
    {R"({"c": [1, 1e39, 1]})", "c[1]", "1e+39 is out of range for float"},
    {R"({"curve": [[0, -1e300]]})", "curve[0][1]", "-1e+300 is out of range for float"},
    {R"({"settings": "configs/Missing.json"})", "settings", "asset 'configs/Missing.json' not found"},
    {R"({"settings": "configs/Other.json"})", "settings", "asset 'configs/Other.json' is a OtherSettings, not a TestSettings"},
    {R"({"prefab": "prefabs/Nope.json"})", "prefab", "prefab 'prefabs/Nope.json' not found"},
};

class FieldErrors : public Fields, public ::testing::WithParamInterface<BadValue> {};

TEST_P(FieldErrors, NameTheFieldAndWhatIsWrong) {
    const BadValue& c = GetParam();
    AllFields a;
    const auto errors = ReadInto(a, Json::parse(c.json));
    // Exactly one error: a bad value must not cause follow-up reports, for instance from the
    // record around it. ASSERT also protects the indexing below when the list is empty.
    ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
    EXPECT_EQ(errors[0].file, "test.json");
    EXPECT_EQ(errors[0].path, c.path);
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
}

// No name function is given, so the cases are numbered, and the printed JSON tells which one
// failed.
INSTANTIATE_TEST_SUITE_P(Values, FieldErrors, ::testing::ValuesIn(kBadValues));

TEST_F(Fields, EveryBadFieldIsReportedNotJustTheFirst) {
    AllFields a;
    const auto errors = ReadInto(a, Json::parse(R"({"b": 1, "i": "x", "nope": 0, "wp": {"wait": []}})"));
    // The four are b, i, wp.wait and nope. The unknown key comes last although it stands before wp
    // in the text, because known fields are read first, in the order of Fields.
    ASSERT_EQ(errors.size(), 4u) << JoinErrors(errors);
    EXPECT_EQ(errors[0].ToString(), "test.json: b: expected true or false, got the number 1");
    EXPECT_EQ(errors[3].path, "nope");
}

TEST_F(Fields, LayerNamesResolveThroughTheRegisteredResolver) {
    // The resolver is shared by the whole program, so the one in place is kept and put back for
    // the tests that follow.
    const auto previous = FieldVisitor::GetLayerResolver();
    FieldVisitor::SetLayerResolver([](std::string_view name) {
        if (name == "Default") return 0;
        if (name == "Swamp") return 4;
        if (name == "Player") return 8;
        // A negative result means that the layer does not exist.
        return -1;
    });
    AllFields a;
    const auto errors = ReadInto(a, Json::parse(R"({"mask": ["Player", "Swamp"]})"));
    // Restored before the first ASSERT, which leaves the test on failure and would otherwise skip
    // this step. The reading is already done by then.
    FieldVisitor::SetLayerResolver(previous);
    ASSERT_TRUE(errors.empty()) << JoinErrors(errors);
    // Each name sets the bit of its layer: Player is 8 and Swamp is 4, so the mask is 256 + 16 =
    // 272, whatever the order in the file.
    EXPECT_EQ(a.mask.value, (1 << 8) | (1 << 4));
    EXPECT_TRUE(a.mask.Contains(8));
    EXPECT_FALSE(a.mask.Contains(0));
}

TEST_F(Fields, ListerNamesEveryFieldWithItsKind) {
    AllFields a;
    const auto entries = FieldLister::List(a);
    // Returns a pointer into entries, or null if no entry has the path. The pointer is good for as
    // long as entries is unchanged.
    const auto find = [&](const std::string& path) -> const FieldLister::Entry* {
        for (const auto& e : entries)
            if (e.path == path) return &e;
        return nullptr;
    };
    struct Expect {
        const char* path;
        FieldKind kind;
        const char* type;
    };
    // In these paths [] stands for any item of a list and ? for the value inside an optional.
    // Items are described by type and not by content: a.wps and a.optWp are empty here, yet their
    // inner fields must be listed. The type name is empty for kinds that need none, such as
    // Vector3.
    const Expect expected[] = {
        {"u8", FieldKind::Integer, "uint8"},      {"e", FieldKind::Enum, "Weapon"},
        {"q", FieldKind::Quaternion, ""},         {"wps", FieldKind::List, ""},
        {"wps[]", FieldKind::Record, "Waypoint"}, {"wps[].position", FieldKind::Vector3, ""},
        {"wps[].tags[]", FieldKind::String, ""},  {"opt?", FieldKind::Integer, "int"},
        {"optWp?.wait", FieldKind::Float, ""},    {"settings", FieldKind::AssetRef, "TestSettings"},
        {"prefab", FieldKind::PrefabRef, ""},
    };
    for (const auto& x : expected) {
        const auto* e = find(x.path);
        // Has to be an ASSERT, since the next lines follow the pointer.
        ASSERT_NE(e, nullptr) << x.path;
        EXPECT_EQ(e->kind, x.kind) << x.path;
        EXPECT_EQ(e->typeName, x.type) << x.path;
    }
    EXPECT_EQ(entries.front().path, "b");
}

}  // namespace
