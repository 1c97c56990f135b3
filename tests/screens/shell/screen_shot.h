#pragma once

#include <QDir>
#include <QTest>
#include <QWidget>

// Saves what a widget draws as "<name>.png" into the folder named by ORVANTA_SCREENSHOT_DIR,
// for looking at the screen by eye; does nothing when the variable is unset.
inline void saveScreenShot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOT_DIR");
    if (folder.isEmpty() || !widget) {
        return;
    }
    // Lets slides and fades end first.
    QTest::qWait(400);
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
