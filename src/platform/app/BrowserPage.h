#pragma once

class Engine;

// The page the browser build runs in (web/shell.html), and what it may call in the game:
// - the tab hidden or shown: the pause path (the pause save; offline pay on return), since a
//   hidden tab gets no frames;
// - the page resized or turned: the screen follows the canvas;
// - every file the store writes is handed to the page, which copies it to IndexedDB;
// - where a named object is on the canvas and how it stands (the browser test clicks it as
//   a player would), and which scene plays.
// Everything here exists only in the browser build; elsewhere Attach does nothing.
class BrowserPage {
public:
    static void Attach(Engine& engine);
    // After each frame the browser drew (the page hears of the first one).
    static void AfterFrame();
    // True once after the tab came back: the time away is not one long frame.
    static bool TakeReturned();
};
