# cmake -DMESSAGE=... -P fail.cmake: fails with the message, as a step of a
# build or as a test.
message(FATAL_ERROR "${MESSAGE}")
