#pragma once
// A node that reports its own destruction, for the ownership tests.
#include "engine/scene/node.h"

namespace engine_test {

class Probe : public engine::Node {
public:
    // `destroyed` is set when the node is freed; it must outlive the node.
    static Probe* create(bool* destroyed) {
        auto* probe = new Probe(destroyed);
        probe->autorelease();
        return probe;
    }

protected:
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

}  // namespace engine_test
