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
