#pragma once

#include "core/foundation/TMat3.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"

// Numbers, geometry, random draws and the eight directions that the game's windows,
// actors and effects share. Directions are numbered 0 to 7 clockwise in screen
// coordinates (y grows downward): 0 up, 1 up-right, 2 right, 3 down-right, 4 down,
// 5 down-left, 6 left, 7 up-left. Pure functions, any thread, except the random draws
// (see there).

// The logical screen that the game's windows, actors and effects are laid out on.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

constexpr double kPi = 3.14159265358979323846;

float Lerp(float a, float b, float t);
Velt::TVec2 LerpVec2(float t, const Velt::TVec2& a, const Velt::TVec2& b);
Velt::TVec3 LerpVec3(float t, const Velt::TVec3& a, const Velt::TVec3& b);
// Each component truncated toward zero.
Velt::TPoint LerpPointInt(float t, int x1, int y1, int x2, int y2);
// 6x^5 - 15x^4 + 10x^3; x is not clamped.
float Smootherstep(float x);
// 1 - (2x - 1)^2: 0 at 0 and 1, 1 at 0.5.
float Parabola(float x);
float Distance(float x1, float y1, float x2, float y2);
// The engine's 15-bit generator scaled to 0..1, both ends included. Any thread.
float RandomUnit();
int BitMask(int n);
// atan2(y, x) in radians.
float AngleOf(float x, float y);
Velt::TVec2 PolarToVec2(float angle, float radius);
// The row vector (x, y, 1) times m.
Velt::TVec2 TransformPoint(int x, int y, const Velt::TMat3& m);
Velt::TVec2 TransformPointF(float x, float y, const Velt::TMat3& m);
// Left and right clamped to 0..800, top and bottom to 0..600, each on its own (no
// reordering).
Velt::TRect ClampRectToScreen(int left, int top, int right, int bottom);

// (a + b) with the low three bits kept.
int DirectionAdd(int a, int b);
// (a - b) modulo 8, in 0..7.
int DirectionDifference(int a, int b);
// Exact axes and diagonals first; otherwise bands of atan2 in degrees, each lower bound
// included: the axis directions cover 30 degrees, the diagonals 60. The zero vector gives 2.
int DirectionFromVector(float dx, float dy);
