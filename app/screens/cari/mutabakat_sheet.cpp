/*
 * Lists the records it is given as cards, or shows a hint when there are none. It stores and
 * removes nothing: the add and delete buttons only emit signals, and the receiver does the work.
 */
#include "screens/cari/mutabakat_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/cari_form_parts.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"
#include "widgets/variant_button.h"

MutabakatSheet::MutabakatSheet(const QList<CariMutabakat>& history, QWidget* parent)
    : QDialog(parent)
{
    const auto [column, head] = startSheet(this, QStringLiteral("mutabakatSheet"),
                                           QStringLiteral("Mutabakat Geçmişi"), {480, 520});
    const QColor text = palette().text().color();

    auto* add = namedButton(QStringLiteral("mutabakatAdd"), this, QStringLiteral("Ekle"),
                            MaterialIcons::icon(QStringLiteral("add"), text, 18));
    head->addWidget(add);
    // close() comes first, so the sheet is already hidden when a receiver of addRequested() opens
    // something of its own.
    connect(add, &QPushButton::clicked, this, [this] {
        close();
        emit addRequested();
    });

    // Leaves the constructor early, so an empty history gets neither a list nor a delete
    // connection.
    if (history.isEmpty()) {
        QLabel* empty = centredLabel(
            QStringLiteral("Henüz mutabakat kaydı yok.\nTelefon/e-posta/yazılı yolla aldığınız "
                           "onayı buradan kaydedebilirsiniz."),
            QStringLiteral("mutabakatEmpty"), this);
        empty->setWordWrap(true);
        GroundCard::ink(empty, palette().color(QPalette::PlaceholderText));
        column->addWidget(empty, 1);
        return;
    }
    // Both lambdas outlive the constructor, so they hold a copy of `history` instead of its
    // reference.
    CardListView* list = addCardList(
        column, this, QStringLiteral("mutabakatList"), history.size(),
        [history](const QString& key) {
            // The key is the record's index written as text: "2" stands for history.at(2). The
            // delete handler reads it back the same way.
            const CariMutabakat& mutabakat = history.at(key.toInt());
            return CardListModel::Card{QStringLiteral("handshake"),
                                       TurkishFormat::formatMoney(mutabakat.balance),
                                       subtitle(mutabakat)};
        },
        CardListModel::Trailing::Delete);
    connect(list, &CardListView::trailingClicked, this, [this, history](const QModelIndex& index) {
        emit deleteRequested(history.at(index.data(CardListModel::KeyRole).toString().toInt()));
    });
}

// Joins date, method and note with " · "; an empty note is left out together with its separator,
// so the text never ends in one.
QString MutabakatSheet::subtitle(const CariMutabakat& mutabakat)
{
    QString text = TurkishFormat::formatLongDateMs(mutabakat.date) + QStringLiteral(" · ") +
                   mutabakat.methodLabel();
    if (!mutabakat.note.isEmpty()) {
        text += QStringLiteral(" · ") + mutabakat.note;
    }
    return text;
}
