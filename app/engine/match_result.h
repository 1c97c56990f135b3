#pragma once

#include "models/employee.h"

// One person scored against a text: 0 to 1, where 1 is a certain match.
struct MatchResult {
    Employee employee;
    double score = 0;
};
