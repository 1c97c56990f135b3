#pragma once

#include <QByteArray>
#include <QString>

// A PDF an action made and saved in the tools folder: where it lies, and its bytes for the
// printing that may follow.
struct SavedPdf {
    QString path;
    QByteArray bytes;
};
