#pragma once
// What the learner knows at a glance: the whole kana chart of each syllabary (the rows of the
// levels: gojūon, dakuten, yōon), each kana tinted by how well it is known, with the levels
// passed, the tests taken and the kana due for review. Reached from the records button.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class ProgressScreen : public engine::Layer {
public:
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "ProgressScreen"; }
    // The back key leaves like the back button.
    void onKeyReleased(engine::KeyCode key) override;

protected:
    ProgressScreen() = default;

private:
    void addStatistics();
    void addChart(int mode, float left);
    void addLegend();
};
