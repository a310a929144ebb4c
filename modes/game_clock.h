#pragma once
// The matching game's count-up clock at the top of the board, and its best times: one table of
// the high scores per syllabary, level and variant, smaller times first.
#include <string>

namespace engine {
class Node;
}

struct GameTime {
    float seconds = 0;  // of the game just won
    float best = 0;     // the best of the table, this game included
    bool newBest = false;  // this game beat an earlier best
};

// "matching_h01" for Hiragana level 1 of the plain game, "memory_k12" for the memory variant.
std::string gameTimeTable(int mode, int level, bool memory);

// Starts the clock on `board`, from 0.
void startGameClock(engine::Node* board);

// Stops the clock of `board` and records its time in `table`.
GameTime recordGameTime(engine::Node* board, const std::string& table);

// The time and the best time, with "new best" when it is one, on the won panel, above its title.
void addGameTimeLines(engine::Node* panel, const GameTime& time);
