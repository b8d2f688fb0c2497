# quorvel-sim's scenario input: standard input, the file named in every error, the note on
# pictures that only --shots writes. Included by tests/cli/CMakeLists.txt.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/two_captures.json
  "{\"steps\": [{\"capture\": \"a\"}, {\"repeat\": 0, \"capture\": \"none\"}, {\"capture\": \"b\"}]}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/unknown_key.json
  "{\"steps\": [{\"set\": {\"inputtext\": \"/\"}}]}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/twice.json "{\n  \"steps\": [],\n  \"steps\": []\n}")

cli_test(stdin 0 "^console: .*Quorvel by" bash -c "${sim} - <${scenarios}/startup.json")
cli_test(stdin_trace 0 "\"call\":\"initPlugin\""
         bash -c "${sim} - --trace - <${scenarios}/startup.json")
cli_test(stdin_syntax 2 "^quorvel-sim: <stdin>:1:12: syntax error while parsing value"
         bash -c "printf '{\"steps\": [' | ${sim} -")
# Standard input is parsed as it streams: the first fault ends the reading, endless input or not.
cli_test(stdin_endless_zeros 2 "^quorvel-sim: <stdin>:1:1: a NUL byte in the document$"
         timeout 60 bash -c "cat /dev/zero | ${sim} -")
cli_test(scenario_endless_zeros 2 "^quorvel-sim: /dev/zero:1:1: a NUL byte in the document$"
         timeout 60 ${sim} /dev/zero)
cli_test(unknown_key_suggests 2
         "^quorvel-sim: [^ ]*/unknown_key\\.json: steps\\[0\\]\\.set: unknown key \"inputtext\"[[:punct:]] did you mean \"inputText\"\\?$"
         ${sim} ${CMAKE_CURRENT_BINARY_DIR}/unknown_key.json)
cli_test(key_given_twice 2 "^quorvel-sim: [^ ]*/twice\\.json:3:3: key \"steps\" given twice$"
         ${sim} ${CMAKE_CURRENT_BINARY_DIR}/twice.json)
add_test(NAME cli.capture_without_shots
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/capture_note.sh ${sim}
                 ${CMAKE_CURRENT_BINARY_DIR}/two_captures.json)
