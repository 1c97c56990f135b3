#pragma once

#include <QDialog>
#include <QList>

#include <optional>

#include "models/document_record.h"

class QListView;

// "Sürümler": the versions of one document, newest first, each with its number in a circle,
// its title and page count; tapping one closes the sheet with it.
class VersionsSheet : public QDialog {
    Q_OBJECT
public:
    // `versions` in ascending version order, as the archive gives them.
    explicit VersionsSheet(const QList<DocumentRecord>& versions, QWidget* parent = nullptr);

    QListView* list() const { return m_list; }
    // The tapped version; meaningful once accepted.
    const std::optional<DocumentRecord>& chosen() const { return m_chosen; }

private:
    QList<DocumentRecord> m_versions;
    QListView* m_list;
    std::optional<DocumentRecord> m_chosen;
};
