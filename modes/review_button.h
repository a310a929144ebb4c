#pragma once
// The main menu's way into the review round: a round button with its caption and a badge
// showing how many kana are due (no badge when none is).
namespace engine {
class Node;
}

void insertReviewButton(engine::Node* menu);
// The button's icon, for the menu to decode ahead of its build.
const char* reviewButtonIcon();
// How many kana of both syllabaries are due now (in either direction).
int dueReviewCount();
