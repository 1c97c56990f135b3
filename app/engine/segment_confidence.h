#pragma once

// How sure the intake is about the person of a planned segment, as the confirm screen shows it.
enum class SegmentConfidence {
    needsOcr,    // the source document has no text layer on any page
    unassigned,  // no person was recognised
    high,        // score 0.9 or more
    medium,      // score 0.72 or more
    low,
};
