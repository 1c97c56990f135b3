#include "screens/personal_docs/timeline_model.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

TimelineModel::TimelineModel(QObject* parent) : QAbstractListModel(parent) {}

qint64 TimelineModel::placedAt(const DocumentRecord& document)
{
    return document.documentDate.value_or(document.createdAt);
}

QString TimelineModel::cardTitle(const DocumentRecord& document)
{
    if (document.docType != DocumentRecord::kUnknownType) {
        return document.docType;
    }
    return document.shownTitle();
}

void TimelineModel::setDocuments(QList<DocumentRecord> documents)
{
    std::stable_sort(
        documents.begin(), documents.end(),
        [](const DocumentRecord& a, const DocumentRecord& b) { return placedAt(a) < placedAt(b); });
    beginResetModel();
    m_documents = std::move(documents);
    endResetModel();
}

int TimelineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_documents.size());
}

QVariant TimelineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_documents.size()) {
        return {};
    }
    const DocumentRecord& document = m_documents.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cardTitle(document);
    case SubtitleRole:
        return QStringLiteral("%1 sayfa").arg(document.pageCount);
    case DateRole: {
        // Asked on every paint of the row: the locale is built once.
        static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        return turkish.toString(QDateTime::fromMSecsSinceEpoch(placedAt(document)).date(),
                                QStringLiteral("dd MMM yyyy"));
    }
    case LineAboveRole:
        return index.row() > 0;
    case LineBelowRole:
        return index.row() + 1 < m_documents.size();
    default:
        return {};
    }
}
