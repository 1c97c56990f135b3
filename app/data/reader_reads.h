#pragma once

#include <QFuture>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <QCoroFuture>
#include <QCoroTask>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"

// Reads of the records a client takes from the office. On this machine the read runs on the
// database reader, off the window's thread: `here` calls the query families as it would on the
// owner's connection. On a client `office` asks the office as before, given the repository (a
// method of it, or a callable taking it).
namespace ReaderReads {

template <class T>
QCoro::Task<T> awaited(QFuture<T> reading)
{
    co_return co_await reading;
}

// The repository is held until the office has answered.
template <class T, class Office>
QCoro::Task<T> asked(std::shared_ptr<DataRepository> repository, Office office)
{
    co_return co_await std::invoke(office, *repository);
}

// Not a coroutine itself, so the read is under way when the call returns. A caller makes a
// lambda that captures what has a destructor before its co_await: GCC 12 destroys a capturing
// lambda made inside a co_await twice.
template <class Here, class Office>
auto orOffice(Here here, Office office) -> QCoro::Task<std::invoke_result_t<Here&>>
{
    std::shared_ptr<DataRepository> repository = DataRepository::instance();
    if (LocalDataRepository::readsThisMachine(repository)) {
        return awaited(DatabaseHelper::instance().reader().run(std::move(here)));
    }
    return asked<std::invoke_result_t<Here&>>(std::move(repository), std::move(office));
}

// A read of this machine's own records (a client keeps its own too), on the reader.
template <class Here>
auto run(Here here) -> QCoro::Task<std::invoke_result_t<Here&>>
{
    return awaited(DatabaseHelper::instance().reader().run(std::move(here)));
}

// This machine's projects, for an editor's project choice.
inline QCoro::Task<QList<Project>> projects()
{
    return run([] { return DatabaseHelper::instance().projects().getProjects(); });
}

}  // namespace ReaderReads
