/*
 * Throws the StateError in which each refused repository operation ends.
 */
#include "data/unconfigured_data_repository.h"

#include "utils/app_error.h"

void UnconfiguredDataRepository::throwStateError()
{
    throw StateError(kMessage);
}
