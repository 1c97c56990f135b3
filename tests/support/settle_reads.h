#pragma once

// The app state's lists are read on the database reader: lets every read under way end, with
// the reads that its end starts, before a test counts or looks at what comes next.
void settleReads();
