#!/usr/bin/env python3
"""The reference server's own checks that need more than the game's client can send: bodies
sent in chunks, a database the migration has not made yet, and one made by the older server."""
import http.client
import os
import signal
import sqlite3
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bin"))
import loadtest  # noqa: E402  (the same deployment helpers)

SERVER = loadtest.HERE
GOOD = loadtest.entry("u1", 1, 0, 0)


def migrate(data):
    return subprocess.run(["php", os.path.join(SERVER, "bin", "migrate.php")], env=dict(os.environ, SKYVANE_DATA_DIR=data),
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)


class PhpServer:
    def __init__(self, data):
        self.port = loadtest.free_port()
        public = os.path.join(SERVER, "public")
        self.proc = subprocess.Popen(["php", "-S", f"127.0.0.1:{self.port}", "-t", public,
                                      os.path.join(public, "index.php")],
                                     env={"PATH": "/usr/bin:/bin", "SKYVANE_DATA_DIR": data},
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        loadtest.wait_for_port(self.port, self.proc, 20, "php -S")

    def post(self, path, body, chunked=False):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=15)
        try:
            headers = {"Content-Type": "application/x-www-form-urlencoded"}
            if chunked:
                c.request("POST", path, iter([body[i:i + 4096] for i in range(0, len(body), 4096)]), headers,
                          encode_chunked=True)
            else:
                c.request("POST", path, body, headers)
            r = c.getresponse()
            return r.status, r.read().decode()
        finally:
            c.close()

    def stop(self):
        os.killpg(self.proc.pid, signal.SIGTERM)
        self.proc.wait(10)


class ServerTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="skyvane_server_test_")
        self.data = os.path.join(self.tmp.name, "data")
        self.server = PhpServer(self.data)

    def tearDown(self):
        self.server.stop()
        self.tmp.cleanup()

    def test_requests_never_make_the_schema_the_migration_does(self):
        status, body = self.server.post("/orvane-server/updateInfo.php", GOOD)
        self.assertEqual(status, 503, body)
        self.assertIn("not set up", body)
        self.assertFalse(os.path.exists(self.data), "a request made the data folder")
        first = migrate(self.data)
        self.assertEqual(first.returncode, 0, first.stdout)
        self.assertIn("0 -> 1", first.stdout)
        again = migrate(self.data)
        self.assertEqual(again.returncode, 0, again.stdout)
        self.assertIn("nothing to do", again.stdout)
        self.assertEqual(self.server.post("/orvane-server/updateInfo.php", GOOD)[0], 200)

    def test_a_database_of_the_older_server_is_taken_over_with_its_rows(self):
        os.makedirs(self.data)
        with sqlite3.connect(os.path.join(self.data, "skyvane.sqlite")) as db:
            db.execute("CREATE TABLE rank_entries (userid VARCHAR(64) PRIMARY KEY, name VARCHAR(128) NOT NULL, "
                       "id_facebook VARCHAR(64) NOT NULL, urlavatar VARCHAR(256) NOT NULL, country VARCHAR(2) NOT NULL, "
                       "vip_tier INTEGER NOT NULL, level INTEGER NOT NULL, star INTEGER NOT NULL, "
                       "endless_point INTEGER NOT NULL, updated_at BIGINT NOT NULL)")
            db.execute("INSERT INTO rank_entries VALUES ('old', 'Old', '', '', 'FR', 0, 9, 9, 9, 1)")
        r = migrate(self.data)
        self.assertEqual(r.returncode, 0, r.stdout)
        status, body = self.server.post("/orvane-server/getRankTable.php", "data%5Blimit%5D=10")
        self.assertEqual(status, 200, body)
        self.assertIn('"name":"Old"', body)

    def test_the_body_cap_counts_the_bytes_that_came_not_the_declared_length(self):
        self.assertEqual(migrate(self.data).returncode, 0)
        cases = [
            ("a small form in chunks", GOOD.encode(), True, 200),
            ("100 KB in chunks", (GOOD + "&pad=" + "a" * 100_000).encode(), True, 413),
            ("100 KB with its length", (GOOD + "&pad=" + "a" * 100_000).encode(), False, 413),
            ("exactly 16 KB", (GOOD + "&pad=" + "a" * (16384 - len(GOOD) - 5)).encode(), True, 200),
        ]
        for why, body, chunked, want in cases:
            with self.subTest(why):
                status, reply = self.server.post("/orvane-server/updateInfo.php", body, chunked)
                self.assertEqual(status, want, reply)


if __name__ == "__main__":
    unittest.main()
