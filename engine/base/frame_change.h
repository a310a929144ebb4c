#pragma once
// Whether the next frame may look different from the last one drawn. Whatever changes what is
// shown (a node's geometry, look or children, a label's text, a texture's pixels, input, a new
// scene or view size) raises the mark; the director lowers it when it draws. A frame without
// the mark would repeat the last one, so it is not drawn.

namespace engine {

void markFrameChanged();
bool isFrameChanged();
void clearFrameChanged();

}  // namespace engine
