/*
 * Keeps the current repository in a function-local static that starts out unconfigured, so
 * instance() yields a usable object before start-up has chosen a form and after a null was set.
 */
#include "data/data_repository.h"

#include "data/unconfigured_data_repository.h"

namespace {

std::shared_ptr<DataRepository>& current()
{
    static std::shared_ptr<DataRepository> repository =
        std::make_shared<UnconfiguredDataRepository>();
    return repository;
}

}  // namespace

std::shared_ptr<DataRepository> DataRepository::instance()
{
    return current();
}

void DataRepository::setInstance(std::shared_ptr<DataRepository> repository)
{
    current() = repository ? std::move(repository) : std::make_shared<UnconfiguredDataRepository>();
}
