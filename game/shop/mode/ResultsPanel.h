#pragma once

// The end-of-day results panel of the game mode: it takes every pointer event while it
// shows. Main thread only.
class ResultsPanel {
public:
    bool OnMouseDown(int, int) { return true; }
    bool OnMouseMove(int, int) { return true; }
    bool OnClick(int, int) { return true; }
};
