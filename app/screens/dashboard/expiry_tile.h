#pragma once

#include <QFrame>

#include <QCoroTask>

#include "models/document_record.h"

// A document whose validity has run out ("Doldu") or runs out within 30 days ("Doluyor");
// a tap opens its file, downloaded first on a client.
class ExpiryTile : public QFrame {
    Q_OBJECT
public:
    ExpiryTile(const DocumentRecord& document, bool expired, const QString& personName,
               QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCoro::Task<> open();

    DocumentRecord m_document;
};
