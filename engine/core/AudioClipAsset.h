#pragma once
// A sound clip: its name and length in seconds (assets/art/audio/*.json).
#include "engine/core/ArtAsset.h"

namespace engine {

class AudioClipAsset : public ArtAsset {
public:
    float length() const { return _length; }
    void SetLength(float seconds) { _length = seconds; }

    void Fields(FieldVisitor& v) override {
        ArtAsset::Fields(v);
        v("length", _length);
    }

protected:
    void OnEnable() override {
        ArtAsset::OnEnable();
        if (!(_length >= 0.0f)) Reject("length", "a clip's length is zero or more seconds");
    }

private:
    float _length = 0.0f;
};

}  // namespace engine
