#pragma once
// The main menu's way into the look-alike drill: a round button showing "シツ", captioned.
namespace engine {
class Node;
}

void insertLookAlikeButton(engine::Node* menu);
