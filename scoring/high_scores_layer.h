#pragma once
// Named tables of best results in small files of the writable directory ("score<name>.plist"),
// and the drawing of a sorted table.
#include <string>

#include "engine/base/value.h"
#include "engine/scene/layer.h"

class HighScoresLayer : public engine::ColorLayer {
public:
    static void insertar(engine::Node* parent, const std::string& table, float result, bool ascending,
                         const std::string& rowFormat, const std::string& title, const std::string& font,
                         int rows, engine::Color3B color, engine::Vec2 position);
    // Adds the result to the table's file without drawing anything; returns the table with it.
    static engine::ValueMap record(const std::string& table, float result);
    // The best result (smallest when ascending), or 0 when the table has none.
    static float getMaxRecord(const std::string& table, bool ascending);
    bool init() override;
    const char* className() const override { return "HighScoresLayer"; }

private:
    HighScoresLayer() = default;
};
