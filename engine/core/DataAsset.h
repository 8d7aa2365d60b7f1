#pragma once
// Base of data assets: designers' records kept in JSON files under assets/ and shared by
// every AssetRef to them. A subclass declares its fields once in Fields(); after its fields
// are read the loader calls OnEnable, which builds caches from them and may refuse the asset
// with Reject (or by throwing) — a rejected asset fails to load and its problems are reported.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FieldVisitor;
struct DataAssetAccess;

class DataAsset {
public:
    struct Problem {
        std::string field;  // may be empty
        std::string message;
    };

    DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;
    virtual ~DataAsset() = default;

    virtual void Fields(FieldVisitor&) {}

    // The file under the assets folder ("configs/helicopters/UH_1B_Huey.json"); empty for
    // assets made in code.
    const std::string& path() const { return _path; }
    // The file name without folder and extension ("UH_1B_Huey").
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The registered type name ("HelicopterSetting"), or the class name if unregistered.
    std::string TypeName() const;

    const std::vector<Problem>& Problems() const { return _problems; }

protected:
    // Load hook: runs once after the fields are read.
    virtual void OnEnable() {}
    // Marks the asset bad; every call adds one problem, all of them are reported.
    void Reject(std::string message) { _problems.push_back({{}, std::move(message)}); }
    void Reject(std::string field, std::string message) { _problems.push_back({std::move(field), std::move(message)}); }

private:
    friend struct DataAssetAccess;
    std::string _path;
    std::string _name;
    std::vector<Problem> _problems;
};

}  // namespace engine
