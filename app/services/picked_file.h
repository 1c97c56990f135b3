#pragma once

#include <QByteArray>
#include <QString>

// A file the user chose: its path, and its bytes read on demand.
class PickedFile {
public:
    explicit PickedFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }
    QString name() const;
    // The file's bytes; throws AppError when it cannot be read.
    QByteArray readAsBytes() const;

    bool operator==(const PickedFile& other) const = default;

private:
    QString m_path;
};
