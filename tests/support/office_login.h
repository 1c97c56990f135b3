#pragma once

#include <QString>

#include <memory>
#include <optional>

class RemoteDataRepository;

// A client machine in a test: the office server of this process is started on a free port
// (its database is this process's), an account of that role is made there with the PIN
// "1234" (linked to the person and in the department given), and a remote repository logged
// in as it becomes the current repository. Null, with a test failure, when the server cannot
// start or the login fails. The caller stops the server.
std::shared_ptr<RemoteDataRepository> logInToOffice(const QString& username, const QString& role,
                                                    std::optional<qint64> employeeId = {},
                                                    std::optional<QString> department = {});
