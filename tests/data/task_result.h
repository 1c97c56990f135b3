#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

#include <QCoroTask>

#include "utils/app_error.h"

// Runs a task to its end on a nested event loop and gives its failure text (empty when it
// succeeded). A failure that is not the program's own becomes "<other failure>".
template <class T>
QString failureOf(QCoro::Task<T> task)
{
    auto wrapped = [](QCoro::Task<T> inner) -> QCoro::Task<QString> {
        try {
            co_await inner;
        } catch (const AppError& error) {
            co_return error.message();
        } catch (...) {
            co_return QStringLiteral("<other failure>");
        }
        co_return QString();
    };
    return QCoro::waitFor(wrapped(std::move(task)));
}

// Runs a task to its end and yields its value; a failure is reported as a test failure.
template <class T>
T valueOf(QCoro::Task<T> task)
{
    if constexpr (std::is_void_v<T>) {
        const QString failure = failureOf(std::move(task));
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    } else {
        std::optional<T> value;
        auto wrapped = [&value](QCoro::Task<T> inner) -> QCoro::Task<QString> {
            try {
                value = co_await inner;
            } catch (const std::exception& error) {
                co_return QString::fromUtf8(error.what());
            }
            co_return QString();
        };
        const QString failure = QCoro::waitFor(wrapped(std::move(task)));
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        return value.value_or(T{});
    }
}
