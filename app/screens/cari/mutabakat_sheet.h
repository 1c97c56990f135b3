#pragma once

#include <QDialog>
#include <QList>

#include "models/cari_mutabakat.h"

// "Mutabakat Geçmişi": the person's reconciliations newest first, "Ekle" and a delete button
// per row. It changes nothing itself: it closes, then reports what was asked.
class MutabakatSheet : public QDialog {
    Q_OBJECT
public:
    MutabakatSheet(const QList<CariMutabakat>& history, QWidget* parent = nullptr);

    static QString subtitle(const CariMutabakat& mutabakat);

signals:
    void addRequested();
    void deleteRequested(const CariMutabakat& mutabakat);
};
