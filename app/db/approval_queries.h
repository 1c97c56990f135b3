#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "models/onay_talebi.h"

class DatabaseHelper;

// Approval requests for an advance, an expense or leave, and the owner's decision on them.
class ApprovalQueries {
public:
    // The longest leave one request may ask for, in calendar days.
    static constexpr qint64 kMaxLeaveDays = 366;

    explicit ApprovalQueries(DatabaseHelper& helper) : m_helper(helper) {}
    ApprovalQueries(const ApprovalQueries&) = delete;
    ApprovalQueries& operator=(const ApprovalQueries&) = delete;

    OnayTalebi insertOnayTalebi(const OnayTalebi& talep);
    // Pending first, then approved, then rejected; the newest request first within each.
    QList<OnayTalebi> getOnayTalepleri();
    // One person's requests, newest first.
    QList<OnayTalebi> getOnayTalepleriByEmployee(qint64 employeeId);

    // Decides a pending request once. A missing request fails with RecordGoneError; one already
    // decided (also by a decision that came first meanwhile) is left alone and fails with
    // MovedOnError(OnayTalebi::kAlreadyDecided). Before any write, refuses a pending `durum`, an
    // approved expense without a book and an approved leave without a valid range (StateError with
    // the user's message). In one transaction: the guarded state change, on approval the record
    // asked for (an advance dated today, a cash expense, or a leave with one attendance row per
    // day), and the decision fields. An approved expense's log line comes after the commit.
    // `decidedBy` is the deciding account's username, none on the office machine.
    void decideOnayTalebi(qint64 id, OnayDurumu durum, std::optional<qint64> bookId,
                          std::optional<QString> note, std::optional<QString> decidedBy = {});

private:
    DatabaseHelper& m_helper;
};
