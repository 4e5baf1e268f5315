var peerPort = 5000; // the port of server.py unless it is given another
