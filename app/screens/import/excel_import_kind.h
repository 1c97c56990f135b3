#pragma once

// What a sheet import brings in: persons, or attendance days.
enum class ExcelImportKind { employees, attendance };
