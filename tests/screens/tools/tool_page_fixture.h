#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include "utils/app_paths.h"
#include "widgets/tap_row.h"
#include "widgets/tool_sheet.h"

// What the tools pages' tests share: the files that landed in "araclar" and the result sheet.
namespace ToolPageProbe {

inline QString outputDir()
{
    return QDir(AppPaths::programDir()).filePath(QStringLiteral("araclar"));
}

inline QString output(const QString& name)
{
    return QDir(outputDir()).filePath(name);
}

// The names in "araclar", sorted.
inline QStringList outputs()
{
    return QDir(outputDir()).entryList(QDir::Files, QDir::Name);
}

inline ToolSheet* sheetOf(QWidget* page)
{
    for (ToolSheet* sheet : page->findChildren<ToolSheet*>()) {
        if (sheet->isVisible()) {
            return sheet;
        }
    }
    return nullptr;
}

// The ids of the sheet's entries, top to bottom.
inline QStringList entriesOf(ToolSheet* sheet)
{
    QStringList ids;
    for (const TapRow* row : sheet->findChildren<TapRow*>()) {
        ids.append(row->objectName());
    }
    return ids;
}

// Taps the entry and lets the sheet go.
inline void chooseEntry(ToolSheet* sheet, const QString& id)
{
    auto* row = sheet->findChild<TapRow*>(id);
    ASSERT_NE(row, nullptr) << id.toStdString();
    QTest::mouseClick(row, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void dismiss(ToolSheet* sheet)
{
    sheet->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace ToolPageProbe
