#pragma once

#include "utils/app_error.h"

// A write names a record that is not there (any more); the office server answers 404.
class MissingRecordError : public StateError {
public:
    explicit MissingRecordError(QString message) : StateError(std::move(message)) {}
};

// A write names a record of the wrong kind, a day that does not exist or a number out of
// bounds; the office server answers 400.
class InvalidInputError : public StateError {
public:
    explicit InvalidInputError(QString message) : StateError(std::move(message)) {}
};
