#pragma once

#include "utils/app_error.h"

// A write names a record that is not there (any more): gone like a record it changes, so the
// office server answers 404 alike.
class MissingRecordError : public RecordGoneError {
public:
    explicit MissingRecordError(QString message) : RecordGoneError(std::move(message)) {}
};

// A write names a record of the wrong kind, a day that does not exist or a number out of
// bounds; the office server answers 400.
class InvalidInputError : public StateError {
public:
    explicit InvalidInputError(QString message) : StateError(std::move(message)) {}
};
