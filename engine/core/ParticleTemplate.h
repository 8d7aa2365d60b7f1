#pragma once
// A particle effect template: the timing properties the game reads (how long it plays).
#include "engine/core/ArtAsset.h"

namespace engine {

class ParticleTemplate : public ArtAsset {
public:
    float duration() const { return _duration; }
    bool looping() const { return _looping; }
    float startLifetime() const { return _startLifetime; }
    int maxParticles() const { return _maxParticles; }

    void Fields(FieldVisitor& v) override {
        ArtAsset::Fields(v);
        v("duration", _duration);
        v("looping", _looping);
        v("startLifetime", _startLifetime);
        v("maxParticles", _maxParticles);
    }

private:
    float _duration = 5.0f;
    bool _looping = false;
    float _startLifetime = 5.0f;
    int _maxParticles = 1000;
};

}  // namespace engine
