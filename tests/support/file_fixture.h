#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes for tests that check what landed on disk.
namespace FileFixture {

// The file's bytes; empty when it cannot be read.
QByteArray read(const QString& path);
// Writes the bytes, replacing the file and creating its folders.
void write(const QString& path, const QByteArray& bytes);

}  // namespace FileFixture
