#include "db/database_helper.h"

void DatabaseHelper::onCreate(SqliteDatabase& db, int /*newVersion*/)
{
    db.executeScript(QStringLiteral(
        "CREATE TABLE employees ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "fullName TEXT NOT NULL,"
        "role TEXT NOT NULL DEFAULT 'calisan',"
        "phone TEXT NOT NULL DEFAULT '',"
        "email TEXT NOT NULL DEFAULT '',"
        "iban TEXT NOT NULL DEFAULT '',"
        "bankName TEXT NOT NULL DEFAULT '',"
        "invoiceAddress TEXT NOT NULL DEFAULT '',"
        "photoPath TEXT NOT NULL DEFAULT '',"
        "note TEXT NOT NULL DEFAULT '',"
        "idNumber TEXT NOT NULL DEFAULT '',"
        "aliases TEXT NOT NULL DEFAULT '',"
        "color INTEGER NOT NULL DEFAULT 4279592384,"
        "dailyWage REAL NOT NULL DEFAULT 0,"
        "overtimeHourlyRate REAL NOT NULL DEFAULT 0,"
        "monthlySalary REAL NOT NULL DEFAULT 0,"
        "startDate INTEGER,"
        "endDate INTEGER,"
        "isSubcontractor INTEGER NOT NULL DEFAULT 0,"
        "createdAt INTEGER NOT NULL)"));
}

void DatabaseHelper::onUpgrade(SqliteDatabase& /*db*/, int /*oldVersion*/, int /*newVersion*/)
{
}
