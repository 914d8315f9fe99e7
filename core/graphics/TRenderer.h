#pragma once
namespace Velt {
class TRenderer {
public:
    bool IsDrawingToScreen() const { return true; }
};
}
