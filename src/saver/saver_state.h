// The state of the saver program, one record for its whole life: the running saver and its
// speed, the mouse check, the screen's size, the progress of the running saver and the
// variables of the Kaleidoscope and of GraphicDemo1, and the random generator.
#pragma once

#include <array>
#include <cstdint>

#include "saver/saver_random.h"

namespace saver {

// The low 16 bits of `value` as a signed number: the saver's arithmetic is 16-bit and wraps.
constexpr int16_t Int16(int value) { return static_cast<int16_t>(value); }

// The seven savers.
inline constexpr uint8_t kKaleidoscope = 0;
inline constexpr uint8_t kGraphicDemo1 = 1;
inline constexpr uint8_t kGraphicDemo2 = 2;
inline constexpr uint8_t kGraphicDemo3 = 3;
inline constexpr uint8_t kGraphicDemo4 = 4;
inline constexpr uint8_t kGraphicDemo5 = 5;
inline constexpr uint8_t kGraphicDemo6 = 6;
inline constexpr int kSaverCount = 7;

// Milliseconds waited after each step, by saver number.
inline constexpr std::array<uint8_t, kSaverCount> DefaultDelay = {20, 3, 15, 0, 10, 10, 10};

// At delay 0 a saver is paced by the display instead: it draws this many steps for each picture
// presented (about 30 a second), so that its picture builds about as fast as on a PC of the
// program's time, where the drawing itself set the speed. The PC is a fast one of the time,
// which drew GraphicDemo3's dots about 20,000 steps a second (about 50 us a step of eleven
// dots); its other costs are estimated from that: about 20 us a figure, 1 us a pixel of line or
// outline, 0.1 us a pixel of solid or pattern fill.
//   Kaleidoscope  25 (750 steps/s): four or eight lines, some 1,200 pixels a step.
//   GraphicDemo1 100 (3,000 steps/s): a circle or box outline, or a filled box, 110 pixels
//                across at most.
//   GraphicDemo2 130 (3,900 lines/s): a random line is about 240 pixels long.
//   GraphicDemo3 667 (20,000 steps/s): one coloured dot and ten dark ones a step, so that a dot
//                lasts about a second and a half: the dots visibly come and go.
//   GraphicDemo4 200 (6,000 circles/s): radii below 48, about 150 pixels of outline.
//   GraphicDemo5 130 (3,900 slices/s): an arc of radius 47 and its two radii, about 200 pixels.
//   GraphicDemo6   5 (150 polygons/s): a six-cornered fill over a sixth of the screen on
//                average, and its outline.
inline constexpr std::array<uint16_t, kSaverCount> kStepsPerFrame = {25,  100, 130, 667,
                                                                     200, 130, 5};

// The range of stepDelay, in milliseconds.
inline constexpr int16_t kMinDelay = 0;
inline constexpr int16_t kMaxDelay = 100;

// Savers 0 and 1 start with the counter above every threshold they use, so that their first
// step begins a fresh pattern or run.
inline constexpr int16_t kFreshStartCounter = 10000;
// The Kaleidoscope's first pattern length; later patterns choose their own.
inline constexpr int16_t kFirstPatternLength = 25;

struct SaverState {
    uint8_t current = kKaleidoscope; // the running saver, 0 to 6
    uint8_t alternate = 0;           // "/A": cycle ends may hand over to the next saver
    int16_t stepDelay = 0;           // ms after every step, 0 to 100
    uint8_t delayGiven = 0;          // a "/DELAY=" option was seen
    int16_t stepCounter = 0;         // the running saver's progress within its cycle
    uint8_t mouseCheck = 0;          // mouse movement or a button ends the saver
    int16_t mouseStartX = 0;         // the mouse position at start, in driver coordinates
    int16_t mouseStartY = 0;
    uint8_t quitRequested = 0; // a key that ends the saver was read
    // Steps drawn since the start, and, at delay 0, since the last picture was presented.
    uint32_t steps_drawn = 0;
    uint16_t steps_this_frame = 0;

    // The graphics screen: largest coordinates and the centre.
    int16_t maxX = 0;
    int16_t maxY = 0;
    int16_t centreX = 0;
    int16_t centreY = 0;
    // Growth of the Kaleidoscope's far ends, and GraphicDemo1's movement, per step.
    int16_t stepX = 10;
    int16_t stepY = 10;

    // Kaleidoscope.
    int16_t patternLength = kFirstPatternLength; // steps of one pattern
    int16_t patternMode = 0; // 0 to 3: which of the two sets of four lines are drawn
    int16_t offsetX = 0;     // offsets of the lines' far ends
    int16_t offsetY = 0;
    int16_t originX = 0; // distances of the lines' near ends from the centre
    int16_t originY = 0;

    // GraphicDemo1.
    int16_t posX = 0; // a circle's centre, or a box's top-left corner
    int16_t posY = 0;
    int16_t shapeWidth = 0; // a box's size; both hold the radius for a circle
    int16_t shapeHeight = 0;
    int16_t minX = 0; // left and top bounce limits
    int16_t minY = 0;
    int16_t shapeKind = 0; // 0 or 1 circle, 2 filled box, 3 box outline

    SaverRandom random;
};

} // namespace saver
