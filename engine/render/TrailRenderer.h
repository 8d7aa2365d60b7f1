#pragma once
// A trail behind a moving object. Headless it keeps no points: Clear() is only counted.
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    void Fields(FieldVisitor& v) override;
    // How long a trail point lives, in seconds.
    float time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    bool emitting() const { return _emitting; }
    void SetEmitting(bool on) { _emitting = on; }
    float startWidth() const { return _startWidth; }
    void SetStartWidth(float w) { _startWidth = w; }
    float endWidth() const { return _endWidth; }
    void SetEndWidth(float w) { _endWidth = w; }
    float minVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float d) { _minVertexDistance = d; }
    bool autodestruct() const { return _autodestruct; }
    void SetAutodestruct(bool on) { _autodestruct = on; }
    int positionCount() const { return 0; }

    void Clear() { ++_clearCount; }
    int clearCount() const { return _clearCount; }

private:
    float _time = 5.0f;
    bool _emitting = true;
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    float _minVertexDistance = 0.1f;
    bool _autodestruct = false;
    int _clearCount = 0;
};

}  // namespace engine
