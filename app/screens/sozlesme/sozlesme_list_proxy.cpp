/*
 * Compares two contracts for sorting, either by title with QString's case-sensitive comparison or
 * by key date, where a missing date counts as kUndated and so lands last.
 */
#include "screens/sozlesme/sozlesme_list_proxy.h"

const QStringList& SozlesmeListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("Bitiş/yenilemeye göre (yakın önce)"),
                                    QStringLiteral("İsme göre (A-Z)")};
    return labels;
}

int SozlesmeListProxy::compare(const Sozlesme& a, const Sozlesme& b) const
{
    if (sortIndex() == byTitle) {
        return a.title.compare(b.title);
    }
    return order(a.keyDate().value_or(kUndated), b.keyDate().value_or(kUndated));
}
