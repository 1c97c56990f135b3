# Runs the layer check on a tree made of the cases below: every "forbidden" include must be
# named in the failure, no "allowed" one may be, and the allowed ones alone must pass.
#   cmake -DCHECKER=<CheckLayers.cmake> -DWORK_DIR=<scratch folder> -P layer_check_test.cmake
cmake_minimum_required(VERSION 3.25)

# file under the tree | include line | verdict
set(cases
    "models/record.h|#include \"utils/text.h\"|allowed"
    "utils/text.h|#include \"models/record.h\"|allowed"
    "db/queries.cpp|#include \"models/record.h\"|allowed"
    "engine/calc.cpp|#include \"db/queries.h\"|allowed"
    "services/session.cpp|#include \"engine/calc.h\"|allowed"
    "modules/access.cpp|#include \"services/session.h\"|allowed"
    "server/routes.cpp|#include \"data/repository.h\"|allowed"
    "services/ui/dialog.cpp|#include \"widgets/view.h\"|allowed"
    "widgets/view.cpp|#include \"services/ui/dialog.h\"|allowed"
    "screens/home.cpp|#include \"server/routes.h\"|allowed"
    "operations/cash.cpp|#include \"db/queries.h\"|allowed"
    "screens/cash.cpp|#include \"operations/cash.h\"|allowed"
    "main.cpp|#include \"screens/home.h\"|allowed"
    "db/sqlite.cpp|#include <sqlite3.h>|allowed"
    "engine/today.cpp|#include <sys/time.h>|allowed"
    "utils/entry.cpp|#include \"app_entry.h\"|allowed"
    "models/bad_record.h|#include \"db/queries.h\"|forbidden"
    "db/bad_queries.h|#include \"engine/calc.h\"|forbidden"
    "engine/bad_calc.cpp|#include \"services/preferences.h\"|forbidden"
    "engine/spaced.h|#  include <services/session.h>|forbidden"
    "services/bad_session.cpp|#include \"widgets/view.h\"|forbidden"
    "services/printing.cpp|#include \"services/ui/dialog.h\"|forbidden"
    "data/bad_repository.cpp|#include \"server/routes.h\"|forbidden"
    "utils/bad_text.h|#include \"theme/colors.h\"|forbidden"
    "reports/summary.cpp|#include \"utils/text.h\"|forbidden"
    "db/bad_queries.cpp|#include \"operations/cash.h\"|forbidden"
    "screens/bad_cash.cpp|#include \"db/database_helper.h\"|forbidden"
    "widgets/bad_view.cpp|#include \"db/queries.h\"|forbidden"
    "services/ui/bad_dialog.cpp|#include \"db/queries.h\"|forbidden")

function(write_tree dir verdicts)
    file(REMOVE_RECURSE "${dir}")
    foreach(entry IN LISTS cases)
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 path)
        list(GET parts 1 line)
        list(GET parts 2 verdict)
        if(verdict IN_LIST verdicts)
            file(WRITE "${dir}/${path}" "#pragma once\n\n${line}\n")
        endif()
    endforeach()
endfunction()

function(run_check dir result_var output_var)
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DORVANTA_APP_DIR=${dir}" -P "${CHECKER}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${result_var} "${result}" PARENT_SCOPE)
    set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")

write_tree("${WORK_DIR}/allowed" "allowed")
run_check("${WORK_DIR}/allowed" result output)
if(NOT result EQUAL 0)
    list(APPEND failures "a tree of allowed includes was refused:\n${output}")
endif()

write_tree("${WORK_DIR}/mixed" "allowed;forbidden")
run_check("${WORK_DIR}/mixed" result output)
if(result EQUAL 0)
    list(APPEND failures "a tree with upward includes passed")
endif()
foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 2 verdict)
    string(FIND "${output}" "mixed/${path}:" at)
    if(verdict STREQUAL "forbidden" AND at EQUAL -1)
        list(APPEND failures "not named: ${path}")
    elseif(verdict STREQUAL "allowed" AND NOT at EQUAL -1)
        list(APPEND failures "named although allowed: ${path}")
    endif()
endforeach()
string(FIND "${output}" "mixed/engine/bad_calc.cpp: forbidden #include \"services/preferences.h\" (the engine layer may include only base, db, engine)" at)
if(at EQUAL -1)
    list(APPEND failures "the message does not name the file, the include and the allowed layers:\n${output}")
endif()

string(FIND "${output}" "mixed/screens/bad_cash.cpp: forbidden #include \"db/database_helper.h\" (the ui layer reaches the db layer only through the layers between them)" at)
if(at EQUAL -1)
    list(APPEND failures "a screen reaching the database is not named as skipping the layers between:\n${output}")
endif()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
endif()
