#pragma once
// The browser backend's parts, set up once for the page's whole life by run() (web_run.cpp).
// The page (shell/) mounts the writable directory, passes the options as arguments and shows
// progress; these parts talk to it through a few functions on `Module`.
namespace engine {
class View;
}

namespace platform::web {

// The canvas "#canvas": a WebGL 1 context without alpha; false when the browser gives none.
bool createContext();
// Keeps the drawing buffer at the canvas's CSS size times devicePixelRatio, and the view's
// frame with it; checked every frame, so resizes and turns of the phone are seen at once.
void fitCanvas(const engine::View& view);
// Lost and restored contexts: drawing stops, then a new renderer uploads every texture again.
void watchContextLoss();
// Touches (with their identifiers), the mouse, and Escape/Backspace as the back key.
void watchInput();
// Every durable write in the writable directory is saved to the browser's database.
void saveWrites();
// URLs open in a new tab, from within the touch handler that asked for them.
void openUrlsInTabs();
// The images the page decoded with the browser's own decoder while the program came down (the
// splash's), handed to the textures that will be made of their files.
void takeHeldImages();

}  // namespace platform::web
