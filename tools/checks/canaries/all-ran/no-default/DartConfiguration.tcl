# A build tree whose tests have no default timeout.
TimeOut: 0
