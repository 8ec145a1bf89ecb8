# cmake -DMESSAGE=... -P fail.cmake: fails with the message, as a test that
# stands in for those that cannot be built.
message(FATAL_ERROR "${MESSAGE}")
