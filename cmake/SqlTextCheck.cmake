# SQL lives in the data modules: the database layer, the categories' data and rule modules and the
# readers and writers of the exchange and check libraries. A form, dialog, view, shell, service or
# wizard source that holds SQL text in a string literal (a statement, or a clause or condition of
# one) stops the configuration, as the categories' layering check does.
#
# Included by cmake/Dovetrace.cmake. Run as a script it checks the files it is given:
#   cmake -DDT_SQL_TEXT_FILES=<file>[;<file>...] -DDT_SQL_TEXT_EXPECT=none|every -P cmake/SqlTextCheck.cmake
# "none" fails when a file holds SQL text, "every" when a line that is not empty or a comment does not.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# A string literal that starts (after blanks) with a statement's or clause's keyword, upper case as
# our statements and the engine's own dialect ("DELETE * FROM", "SELECT TOP", "TRANSFORM") write
# them, followed by "*", "(", "[", the literal's end or blanks and a further ASCII character; or a
# literal that holds a condition with a bound value ("[field]=?", "[name] LIKE ?"). A Japanese
# message that names a key or a word in capitals ("SELECT キー") goes on in Japanese and passes.
set(DT_SQL_TEXT_REGEX
    [=["[ ]*(SELECT|INSERT|UPDATE|DELETE|CREATE|ALTER|DROP|TRANSFORM|PARAMETERS|FROM|WHERE|ORDER BY|GROUP BY|HAVING|VALUES|INNER JOIN|LEFT JOIN|RIGHT JOIN|UNION)([ ]+[!-~]|[*([]|")|"[^"]*(=|<>|[ ]LIKE) *\?]=])

# dt_sql_text_lines(<out> <file>): the lines of the file, comments aside, that hold SQL text.
function(dt_sql_text_lines out file)
  file(STRINGS "${file}" hits REGEX "${DT_SQL_TEXT_REGEX}")
  list(FILTER hits EXCLUDE REGEX "^[ \t]*//")
  set(${out} "${hits}" PARENT_SCOPE)
endfunction()

# dt_forbid_sql_text(<where> <glob>...): stops the configuration when a file the globs find holds
# SQL text; <where> names the folder's kind of code in the message.
function(dt_forbid_sql_text where)
  file(GLOB files CONFIGURE_DEPENDS ${ARGN})
  foreach(f ${files})
    dt_sql_text_lines(hits "${f}")
    if(hits)
      message(FATAL_ERROR "${f} holds SQL text, which ${where} may not: move the query into a data module of "
                          "its category or of the database layer (a function named for what it reads or writes, "
                          "with bound values). Lines: ${hits}")
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DT_SQL_TEXT_FILES)
    message(FATAL_ERROR "DT_SQL_TEXT_FILES names no file to check")
  endif()
  foreach(f ${DT_SQL_TEXT_FILES})
    dt_sql_text_lines(hits "${f}")
    if(DT_SQL_TEXT_EXPECT STREQUAL "every")
      file(STRINGS "${f}" lines REGEX "[^ \t]")
      list(FILTER lines EXCLUDE REGEX "^[ \t]*//")
      foreach(line IN LISTS lines)
        list(FIND hits "${line}" at)
        if(at LESS 0)
          message(FATAL_ERROR "${f}: SQL text not found in: ${line}")
        endif()
      endforeach()
    elseif(hits)
      message(FATAL_ERROR "${f}: SQL text found in: ${hits}")
    endif()
  endforeach()
endif()
