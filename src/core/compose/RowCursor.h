#pragma once

#include <limits>

// Where the next row of subjects goes; private to one drawing of the front
// spread and reset at its start.
struct RowCursor
{
    int subjectX = 0;     // mm, the subject column's layout line (texts go 1 mm right of it)
    int markX = 0;        // mm, the mark column's layout line
    int subjectL = 0;     // mm, the columns' lengths: how far their texts may reach
    int markL = 0;
    // The lowest row the table holds (the right page has no such row).
    double lastRowY = std::numeric_limits<double>::infinity();
    double y = 0.0;       // mm, advances one pitch per row
    float pitch = 0.0f;   // mm
    int skipped = 0;      // subjects left out on the left page
    int lastIndex = 0;    // the last subject drawn
    bool placed = false;  // a page or the attestation table has set the columns

    void advance() { y += double(pitch); }
};
