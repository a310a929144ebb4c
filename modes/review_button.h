#pragma once
// The main menu's way into the review round: a round button with its caption and a badge
// showing how many kana are due (no badge when none is).
namespace engine {
class Node;
}

void insertReviewButton(engine::Node* menu);
// How many kana of both syllabaries are due now (in either direction).
int dueReviewCount();
