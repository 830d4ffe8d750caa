#!/usr/bin/env python3
"""A bounded load test of the reference server, on 127.0.0.1 only.

It sets up a whole deployment in a temporary folder and removes it afterwards: the store
(an SQLite file, or a PostgreSQL cluster of its own made with initdb, served by a role that may
only read and write rows), the schema by bin/migrate.php, and the server (php -S with N workers,
or nginx + php-fpm from server/deploy/). Then C clients send R requests each: updates of the
players each client owns, new players, redemptions of a coupon with a fixed number of uses, and
ranking tables. It reports requests/s, p50 and p99, and then reads every row back: each owned
player must hold the last values sent, each new player that got 200 must be there, the coupon
must have been granted exactly as often as it had uses. A second, shorter phase fills a table
capped at a few rows from every client at once: exactly the cap must be stored.

    python3 server/bin/loadtest.py --store sqlite --front php --workers 8 --clients 50 --requests 200

Exit code 0 when every check holds, 1 otherwise, 2 when the deployment could not be set up.
Runs as root too: PostgreSQL, which refuses root, then runs as an unprivileged account (nobody).
"""
import argparse
import http.client
import json
import os
import pwd
import secrets
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # server/
PG_BIN_DIRS = sorted((os.path.join("/usr/lib/postgresql", v, "bin")
                      for v in (os.listdir("/usr/lib/postgresql") if os.path.isdir("/usr/lib/postgresql") else [])),
                     reverse=True)
MAX_TOTAL_REQUESTS = 200_000


class SetupError(Exception):
    pass


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, proc, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if proc is not None and proc.poll() is not None:
            raise SetupError(f"{what} exited with {proc.returncode}")
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return
        except OSError:
            time.sleep(0.02)  # set-up only: the servers give no other sign that they listen
    raise SetupError(f"{what} did not listen on 127.0.0.1:{port} within {seconds} s")


def find_tool(name):
    for d in PG_BIN_DIRS:
        p = os.path.join(d, name)
        if os.access(p, os.X_OK):
            return p
    p = shutil.which(name)
    if not p:
        raise SetupError(f"{name} not found (scripts/setup.sh installs postgresql, nginx and php-fpm)")
    return p


class Account:
    """Who the database and the workers run as: this user, or nobody when this is root."""

    def __init__(self):
        self.root = os.geteuid() == 0
        self.name = "nobody" if self.root else pwd.getpwuid(os.geteuid()).pw_name
        entry = pwd.getpwnam(self.name)
        self.uid, self.gid = entry.pw_uid, entry.pw_gid

    def cmd(self, args):
        return ([shutil.which("runuser") or "/usr/sbin/runuser", "-u", self.name, "--"] + args) if self.root else args

    def own(self, path):
        if self.root:
            os.chown(path, self.uid, self.gid)


class Postgres:
    """A cluster of its own: 127.0.0.1 at a free port, password logins, three roles."""

    def __init__(self, base, account):
        self.account = account
        self.dir = os.path.join(base, "pg")
        self.data = os.path.join(self.dir, "data")
        os.mkdir(self.dir, 0o700)
        account.own(self.dir)
        self.port = free_port()
        self.passwords = {r: secrets.token_hex(16) for r in ("skyvane_admin", "skyvane_owner", "skyvane_app")}
        pwfile = os.path.join(self.dir, "pw")
        with open(pwfile, "w") as f:
            f.write(self.passwords["skyvane_admin"])
        account.own(pwfile)
        self.started = False
        self.run([find_tool("initdb"), "-D", self.data, "-U", "skyvane_admin", "--pwfile", pwfile,
                  "--auth=scram-sha-256", "-E", "UTF8", "--no-sync"], "initdb")
        os.unlink(pwfile)
        opts = f"-c listen_addresses=127.0.0.1 -p {self.port} -c unix_socket_directories={self.dir} " \
               "-c max_connections=200"
        self.run([find_tool("pg_ctl"), "-D", self.data, "-l", os.path.join(self.dir, "log"), "-o", opts,
                  "-w", "-t", "60", "start"], "pg_ctl start")
        self.started = True
        own, app = self.passwords["skyvane_owner"], self.passwords["skyvane_app"]
        self.psql("skyvane_admin", "postgres",
                  f"CREATE ROLE skyvane_owner LOGIN PASSWORD '{own}'; "
                  f"CREATE ROLE skyvane_app LOGIN PASSWORD '{app}';")
        self.psql("skyvane_admin", "postgres", "CREATE DATABASE skyvane OWNER skyvane_owner;")
        # Nobody but the owner may make anything in the database (the default since PostgreSQL 15).
        self.psql("skyvane_admin", "skyvane", "REVOKE CREATE ON SCHEMA public FROM PUBLIC; "
                  "ALTER SCHEMA public OWNER TO skyvane_owner;")

    def run(self, args, what):
        r = subprocess.run(self.account.cmd(args), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           text=True, timeout=120)
        if r.returncode != 0:
            raise SetupError(f"{what} failed:\n{r.stdout}")

    def env(self, role):
        return {"SKYVANE_DB_DSN": f"pgsql:host=127.0.0.1;port={self.port};dbname=skyvane",
                "SKYVANE_DB_USER": role, "SKYVANE_DB_PASSWORD": self.passwords[role]}

    def psql(self, role, db, sql, check=True):
        env = dict(os.environ, PGPASSWORD=self.passwords[role])
        r = subprocess.run(["psql", "-X", "-q", "-At", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1",
                            "-p", str(self.port), "-U", role, "-d", db, "-c", sql],
                           env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
        if check and r.returncode != 0:
            raise SetupError(f"psql as {role}: {r.stderr.strip()}")
        return r

    def stop(self):
        if self.started:
            subprocess.run(self.account.cmd([find_tool("pg_ctl"), "-D", self.data, "-m", "immediate", "-w",
                                             "stop"]), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=60)
            self.started = False


class Deployment:
    """Store + schema + server, all under one temporary folder; stop() removes every trace."""

    def __init__(self, args, extra_env=None):
        self.args = args
        self.account = Account()
        self.base = tempfile.mkdtemp(prefix="skyvane_load_")
        os.chmod(self.base, 0o755)
        self.procs = []
        self.pg = None
        try:
            self._setup(extra_env or {})
        except BaseException:
            self.stop()
            raise

    def _setup(self, extra_env):
        args = self.args
        if args.store == "sqlite":
            data = os.path.join(self.base, "data")
            os.mkdir(data, 0o700)
            self.sqlite_file = os.path.join(data, "skyvane.sqlite")
            serve_env = {"SKYVANE_DATA_DIR": data, "SKYVANE_SQLITE_SYNC": args.sqlite_sync}
            owner_env = serve_env
        else:
            self.pg = Postgres(self.base, self.account)
            serve_env = self.pg.env("skyvane_app")
            owner_env = self.pg.env("skyvane_owner")
        if args.no_persistent:
            serve_env["SKYVANE_DB_PERSISTENT"] = "0"
        serve_env = dict(serve_env, **extra_env)
        self.serve_env = serve_env
        # The schema, by the owner; the server runs as a role that may only touch rows.
        grant = ["--grant", "skyvane_app"] if self.pg else []
        r = subprocess.run(["env"] + [f"{k}={v}" for k, v in owner_env.items()] +
                           ["php", os.path.join(HERE, "bin", "migrate.php")] + grant,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)
        if r.returncode != 0:
            raise SetupError("migrate.php failed:\n" + r.stdout)
        if self.pg:
            denied = self.pg.psql("skyvane_app", "skyvane", "CREATE TABLE intruder (x INTEGER)", check=False)
            if denied.returncode == 0:
                raise SetupError("the serving role may create tables: it should not")
        self._start_server()

    def _start_server(self):
        self.port = free_port()
        if self.args.front == "php":
            self._start_php(self.serve_env)
        else:
            self._start_nginx(self.serve_env)

    def _stop_server(self):
        # Each server runs in a process group of its own: php -S leaves its workers running when
        # only the first process is told to stop, so the whole group is.
        for p in reversed(self.procs):
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(p.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    p.wait(10)
                    break
                except subprocess.TimeoutExpired:
                    continue
            try:
                os.killpg(p.pid, signal.SIGKILL)  # workers that outlived their parent
            except ProcessLookupError:
                pass
        self.procs = []

    def restart_empty(self, extra_env):
        """The same store emptied of players, served again with more settings (the cap)."""
        self._stop_server()
        if self.pg:
            self.pg.psql("skyvane_owner", "skyvane", "DELETE FROM rank_entries")
        else:
            with sqlite3.connect(self.sqlite_file) as db:
                db.execute("DELETE FROM rank_entries")
        self.serve_env = dict(self.serve_env, **extra_env)
        self._start_server()

    def _spawn(self, argv, env, log_name, what):
        log = open(os.path.join(self.base, log_name), "w")
        p = subprocess.Popen(argv, env=env, stdout=log, stderr=subprocess.STDOUT,
                             start_new_session=True)
        self.procs.append(p)
        return p

    def _start_php(self, serve_env):
        env = {"PATH": "/usr/bin:/bin", "PHP_CLI_SERVER_WORKERS": str(self.args.workers), **serve_env}
        public = os.path.join(HERE, "public")
        p = self._spawn(["php", "-S", f"127.0.0.1:{self.port}", "-t", public, os.path.join(public, "index.php")],
                        env, "php.log", "php -S")
        wait_for_port(self.port, p, 20, "php -S")

    def _start_nginx(self, serve_env):
        fpm_sock = os.path.join(self.base, "fpm.sock")
        if os.path.exists(fpm_sock):
            os.unlink(fpm_sock)
        values = {"@LISTEN@": f"127.0.0.1:{self.port}", "@ROOT@": os.path.join(HERE, "public"),
                  "@FPM@": fpm_sock, "@WORKERS@": str(self.args.workers), "@USER@": pwd.getpwuid(os.geteuid()).pw_name,
                  "@DSN@": serve_env.get("SKYVANE_DB_DSN", ""), "@DB_USER@": serve_env.get("SKYVANE_DB_USER", ""),
                  "@DB_PASSWORD@": serve_env.get("SKYVANE_DB_PASSWORD", "")}

        def render(name):
            with open(os.path.join(HERE, "deploy", name)) as f:
                text = f.read()
            for k, v in values.items():
                text = text.replace(k, v)
            return text

        pool = render("php-fpm-pool.conf")
        for k, v in serve_env.items():
            if k not in ("SKYVANE_DB_DSN", "SKYVANE_DB_USER", "SKYVANE_DB_PASSWORD"):
                pool += f"env[{k}] = \"{v}\"\n"
        if not serve_env.get("SKYVANE_DB_DSN"):  # SQLite: the file comes from the data folder
            pool = "\n".join(l for l in pool.splitlines() if not l.startswith("env[SKYVANE_DB_")) + "\n"
        fpm_conf = os.path.join(self.base, "php-fpm.conf")
        with open(fpm_conf, "w") as f:
            f.write(f"[global]\npid = {self.base}/fpm.pid\nerror_log = {self.base}/fpm-error.log\n"
                    "daemonize = no\n\n" + pool)
        os.chmod(fpm_conf, 0o600)
        for name in ("fpm-error.log", "nginx-error.log"):
            open(os.path.join(self.base, name), "w").close()
        fpm = self._spawn([find_tool("php-fpm8.2") if shutil.which("php-fpm8.2") else find_tool("php-fpm"),
                           "-F", "-y", fpm_conf] + (["-R"] if self.account.root else []), {"PATH": "/usr/bin:/bin"}, "fpm.log", "php-fpm")
        end = time.monotonic() + 20
        while not os.path.exists(fpm_sock):
            if fpm.poll() is not None or time.monotonic() > end:
                raise SetupError("php-fpm did not start:\n" + self.logs())
            time.sleep(0.02)  # set-up only: php-fpm gives no other sign that its socket is there
        nginx_dir = os.path.join(self.base, "nginx")
        os.makedirs(nginx_dir, exist_ok=True)
        nginx_conf = os.path.join(nginx_dir, "nginx.conf")
        with open(nginx_conf, "w") as f:
            f.write(("user root;\n" if self.account.root else "") + f"worker_processes 2;\npid {nginx_dir}/nginx.pid;\nerror_log {self.base}/nginx-error.log;\n"
                    "daemon off;\nevents { worker_connections 1024; }\nhttp {\n"
                    f"  access_log off;\n  client_body_temp_path {nginx_dir}/body;\n"
                    f"  fastcgi_temp_path {nginx_dir}/fastcgi;\n  proxy_temp_path {nginx_dir}/proxy;\n"
                    f"  uwsgi_temp_path {nginx_dir}/uwsgi;\n  scgi_temp_path {nginx_dir}/scgi;\n"
                    + render("nginx-site.conf") + "}\n")
        ng = self._spawn(["nginx", "-p", nginx_dir, "-e", f"{self.base}/nginx-error.log", "-c", nginx_conf],
                         {"PATH": "/usr/bin:/bin:/usr/sbin"}, "nginx.log", "nginx")
        wait_for_port(self.port, ng, 20, "nginx")

    def logs(self):
        out = []
        for name in sorted(os.listdir(self.base)):
            p = os.path.join(self.base, name)
            if name.endswith(".log") and os.path.isfile(p):
                with open(p, errors="replace") as f:
                    text = f.read()[-3000:]
                if text.strip():
                    out.append(f"--- {name}\n{text}")
        return "\n".join(out)

    def rows(self):
        """userid -> (level, star, endless_point), read straight from the store."""
        sql = "SELECT userid, level, star, endless_point FROM rank_entries"
        if self.pg:
            r = self.pg.psql("skyvane_owner", "skyvane", sql)
            out = {}
            for line in r.stdout.splitlines():
                u, l, s, e = line.split("|")
                out[u] = (int(l), int(s), int(e))
            return out
        with sqlite3.connect(self.sqlite_file) as db:
            return {u: (l, s, e) for u, l, s, e in db.execute(sql)}

    def coupon(self, code, kind, amount, uses):
        r = subprocess.run(["env"] + [f"{k}={v}" for k, v in self.serve_env.items()] +
                           ["php", os.path.join(HERE, "bin", "coupons.php"), "add", code, kind, str(amount), str(uses)],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)
        if r.returncode != 0:
            raise SetupError("coupons.php failed:\n" + r.stdout)

    def coupon_uses_left(self, code):
        sql = f"SELECT uses_left FROM coupons WHERE code = '{code}'"  # a constant of this script
        if self.pg:
            return int(self.pg.psql("skyvane_owner", "skyvane", sql).stdout.strip())
        with sqlite3.connect(self.sqlite_file) as db:
            return db.execute(sql).fetchone()[0]

    def stop(self):
        self._stop_server()
        if self.pg:
            self.pg.stop()
        shutil.rmtree(self.base, ignore_errors=True)


def form(fields):
    return urllib.parse.urlencode({f"data[{k}]": v for k, v in fields.items()})


def entry(userid, level, star, points):
    return form({"name": "P" + userid[-8:], "userid": userid, "id_facebook": "", "urlavatar": "",
                 "country": "FR", "vip_tier": 1, "rank": 0, "level": level, "star": star,
                 "endless_point": points, "isme": 1})


class Client(threading.Thread):
    """One player's device: requests one after another, each on its own connection."""

    def __init__(self, index, port, plan, deadline):
        super().__init__(daemon=True)
        self.index, self.port, self.plan, self.deadline = index, port, plan, deadline
        self.latencies, self.errors, self.results = [], [], []

    def post(self, path, body):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=15)
        try:
            c.request("POST", path, body, {"Content-Type": "application/x-www-form-urlencoded",
                                           "Connection": "close"})
            r = c.getresponse()
            return r.status, r.read()
        finally:
            c.close()

    def run(self):
        for kind, path, body, key in self.plan:
            if time.monotonic() > self.deadline:
                self.errors.append("the time limit ran out")
                return
            t0 = time.perf_counter()
            try:
                status, reply = self.post(path, body)
            except OSError as e:
                self.errors.append(f"{kind}: {e}")
                continue
            self.latencies.append(time.perf_counter() - t0)
            self.results.append((kind, key, status, reply))


def percentile(values, p):
    if not values:
        return 0.0
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100 * (len(s) - 1))))]


def run_clients(port, plans, limit_s):
    deadline = time.monotonic() + limit_s
    clients = [Client(i, port, plan, deadline) for i, plan in enumerate(plans)]
    t0 = time.perf_counter()
    for c in clients:
        c.start()
    for c in clients:
        c.join(max(0.0, deadline - time.monotonic()) + 20)
    elapsed = time.perf_counter() - t0
    if any(c.is_alive() for c in clients):
        raise SetupError("clients still running after the time limit")
    return clients, elapsed


def main_phase(d, args, out):
    failures = []
    uses = max(1, args.clients * args.requests // 16)  # about half the redemptions get one
    d.coupon("LOADTEST", "coins", 7, uses)
    plans, expected, owned = [], {}, set()
    for c in range(args.clients):
        plan = []
        for i in range(args.requests):
            slot = i % 8
            if slot < 4:  # one of this client's own players, values growing with i
                uid = f"own{c}x{i % args.players}"
                owned.add(uid)
                values = (i % 51, i % 451, c * 100_000 + i)
                expected[uid] = values
                plan.append(("update", "/orvane-server/updateInfo.php", entry(uid, *values), uid))
            elif slot < 6:  # a player the table has not seen
                uid = f"new{c}x{i}"
                plan.append(("new", "/orvane-server/updateInfo.php", entry(uid, 3, 5, i), uid))
                expected[uid] = (3, 5, i)
            elif slot == 6:
                plan.append(("coupon", "/orvane-server/coupon.php", form({"GiftCode": "loadtest"}), None))
            else:
                plan.append(("table", "/orvane-server/getRankTable.php", form({"limit": 100}), None))
        plans.append(plan)
    clients, elapsed = run_clients(d.port, plans, args.time_limit)
    lat = [x for c in clients for x in c.latencies]
    errors = [e for c in clients for e in c.errors]
    statuses, granted, stored_ok = {}, 0, set()
    for c in clients:
        for kind, key, status, reply in c.results:
            statuses[status] = statuses.get(status, 0) + 1
            if status != 200:
                errors.append(f"{kind}: HTTP {status} {reply[:120]!r}")
                continue
            body = json.loads(reply)
            if kind == "coupon" and body.get("success"):
                granted += 1
            if kind in ("update", "new") and body.get("success"):
                stored_ok.add(key)
    rows = d.rows()
    stale = sorted(u for u in owned if rows.get(u) != expected[u])
    lost = sorted(u for u in stored_ok if u not in rows)
    left = d.coupon_uses_left("LOADTEST")
    n = len(lat)
    out.update(requests=n, seconds=round(elapsed, 2), rps=round(n / elapsed, 1) if elapsed else 0,
               p50_ms=round(percentile(lat, 50) * 1000, 2), p99_ms=round(percentile(lat, 99) * 1000, 2),
               errors=len(errors), statuses=statuses, rows=len(rows), stale=len(stale), lost=len(lost),
               coupon_uses=uses, coupon_granted=granted, coupon_left=left)
    if errors:
        failures.append(f"{len(errors)} request(s) failed, e.g. {errors[:3]}")
    if n != args.clients * args.requests:
        failures.append(f"{n} of {args.clients * args.requests} requests answered")
    if stale:
        failures.append(f"{len(stale)} player(s) without their last values, e.g. {stale[:3]}")
    if lost:
        failures.append(f"{len(lost)} player(s) answered 200 but not stored, e.g. {lost[:3]}")
    if len(rows) != len(expected):
        failures.append(f"{len(rows)} rows, {len(expected)} players sent")
    coupon_requests = sum(1 for p in plans for x in p if x[0] == "coupon")
    if granted != min(uses, coupon_requests) or left != uses - granted:
        failures.append(f"coupon granted {granted} times with {uses} uses ({left} left)")
    if failures:
        failures.append(d.logs())
    return failures


def cap_phase(d, args, out):
    cap = 40
    d.restart_empty({"SKYVANE_MAX_ENTRIES": str(cap)})
    failures = []
    clients_n = 16  # 160 new players at once for 40 places, whatever the main phase used
    plans = [[("new", "/orvane-server/updateInfo.php", entry(f"cap{c}x{i}", 1, 1, i), f"cap{c}x{i}")
              for i in range(10)] for c in range(clients_n)]
    clients, _ = run_clients(d.port, plans, args.time_limit)
    ok = {key for c in clients for kind, key, status, _ in c.results if status == 200}
    full = sum(1 for c in clients for _, _, status, _ in c.results if status == 503)
    other = [s for c in clients for _, _, s, _ in c.results if s not in (200, 503)]
    errors = [e for c in clients for e in c.errors]
    rows = d.rows()
    out.update(cap=cap, cap_rows=len(rows), cap_refused=full)
    if len(rows) != cap or set(rows) != ok or full != clients_n * 10 - cap or other or errors:
        failures.append(f"cap {cap}: {len(rows)} rows, {len(ok)} answered 200, {full} refused, "
                        f"other statuses {other[:5]}, errors {errors[:3]}")
        failures.append(d.logs())
    return failures


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--store", choices=["sqlite", "pgsql"], default="sqlite")
    ap.add_argument("--front", choices=["php", "nginx"], default="php",
                    help="php -S with --workers workers, or nginx + php-fpm with --workers children")
    ap.add_argument("--workers", type=int, default=8)
    ap.add_argument("--clients", type=int, default=50)
    ap.add_argument("--requests", type=int, default=200, help="per client")
    ap.add_argument("--players", type=int, default=5, help="players each client owns and updates")
    ap.add_argument("--time-limit", type=float, default=120, help="seconds for the requests of one phase")
    ap.add_argument("--no-cap-phase", action="store_true")
    ap.add_argument("--no-persistent", action="store_true", help="a new database connection per request")
    ap.add_argument("--json", action="store_true", help="print the figures as one JSON object")
    ap.add_argument("--sqlite-sync", choices=["full", "normal"], default="full",
                    help="SKYVANE_SQLITE_SYNC for the server (SQLite only)")
    args = ap.parse_args()
    if not (1 <= args.workers <= 64 and 1 <= args.clients <= 200 and 1 <= args.requests
            and args.clients * args.requests <= MAX_TOTAL_REQUESTS and 1 <= args.players <= 1000
            and 0 < args.time_limit <= 600):
        ap.error(f"workers 1-64, clients 1-200, at most {MAX_TOTAL_REQUESTS} requests, time limit up to 600 s")
    figures = {"store": args.store, "front": args.front, "workers": args.workers, "clients": args.clients}
    d = None
    try:
        d = Deployment(args)
        failures = main_phase(d, args, figures)
        if not args.no_cap_phase:
            failures += cap_phase(d, args, figures)
    except SetupError as e:
        print(f"loadtest: {e}", file=sys.stderr)
        return 2
    finally:
        if d:
            d.stop()
    if args.json:
        print(json.dumps(figures))
    else:
        print(f"{args.store} via {args.front}, {args.workers} workers, {args.clients} clients: "
              f"{figures['requests']} requests in {figures['seconds']} s = {figures['rps']} req/s, "
              f"p50 {figures['p50_ms']} ms, p99 {figures['p99_ms']} ms; errors {figures['errors']}, "
              f"rows {figures['rows']}, stale {figures['stale']}, lost {figures['lost']}, coupon granted "
              f"{figures['coupon_granted']} of {figures['coupon_uses']} uses ({figures['coupon_left']} left)"
              + (f"; cap {figures['cap']}: {figures['cap_rows']} rows, {figures['cap_refused']} refused"
                 if "cap" in figures else ""))
    for f in failures:
        print("FAIL: " + f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
