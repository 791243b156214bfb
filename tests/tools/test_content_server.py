"""The local content server: serves files of its folder, refuses everything outside it, takes many
clients at once, and the play command's use of it when its port is taken."""

import http.client
import os
import select
import socket
import subprocess
import sys
import tempfile
import threading
import unittest

REPOSITORY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(REPOSITORY, "tools"))
import content_server  # noqa: E402

WORDS = b"CAT CATXYZABCDEFGH a.jpg b.jpg c.jpg d.jpg\n"
PICTURE = bytes(range(256)) * 80  # a picture's worth of bytes


def held_port():
    """A listening socket on a free port of 127.0.0.1, which nobody accepts on: the port is taken."""
    holder = socket.socket()
    holder.bind(("127.0.0.1", 0))
    holder.listen(1)
    return holder


class ContentServerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        base = self.folder.name
        self.root = os.path.join(base, "content")
        os.makedirs(os.path.join(self.root, "images_en"))
        with open(os.path.join(self.root, "images_en", "images_en.txt"), "wb") as out:
            out.write(WORDS)
        with open(os.path.join(self.root, "images_en", "cat.jpg"), "wb") as out:
            out.write(PICTURE)
        with open(os.path.join(base, "secret.txt"), "wb") as out:
            out.write(b"outside")
        os.symlink(os.path.join(base, "secret.txt"), os.path.join(self.root, "link.txt"))
        self.server = content_server.make_server(self.root, 0)
        self.server.RequestHandlerClass.log_message = lambda *args: None
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(timeout=5)
        self.folder.cleanup()

    def get(self, path):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_port, timeout=5)
        try:
            connection.request("GET", path)
            response = connection.getresponse()
            return response.status, response.read()
        finally:
            connection.close()

    def test_serves_a_words_list_byte_for_byte(self):
        status, body = self.get("/images_en/images_en.txt")
        self.assertEqual(status, 200)
        self.assertEqual(body, WORDS)

    def test_refuses_what_is_not_a_file_of_the_folder(self):
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/images_en/../../secret.txt", "/link.txt",
                     "/images_en/", "/missing.jpg"]:
            with self.subTest(path=path):
                status, body = self.get(path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"outside", body)

    def test_answers_400_to_a_path_no_file_can_have(self):
        # A NUL byte, or bytes that are no text, in the decoded path.
        for path in ["/%00", "/images_en/images_en.txt%00.jpg", "/images_en/%00/../cat.jpg", "/%ed%a0%80.jpg"]:
            with self.subTest(path=path):
                status, body = self.get(path)
                self.assertEqual(status, 400)
                self.assertNotIn(b"outside", body)
        self.assertEqual(self.get("/images_en/cat.jpg"), (200, PICTURE), "the server goes on serving")


class ManyClientsTest(unittest.TestCase):
    CLIENTS = 200

    def test_two_hundred_clients_at_once_are_all_taken_in_and_answered(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "images_en"))
            with open(os.path.join(root, "images_en", "cat.jpg"), "wb") as out:
                out.write(PICTURE)
            server = content_server.make_server(root, 0)
            server.RequestHandlerClass.log_message = lambda *args: None
            clients = []
            try:
                # Every client connects before the server takes the first one: each must find room in
                # the listen queue, or its connection waits for the client's retry.
                clients = [self.connect(server.server_port) for _ in range(self.CLIENTS)]
                self.assertEqual(self.connected(clients), self.CLIENTS)
                threading.Thread(target=server.serve_forever, daemon=True).start()
                self.addCleanup(server.shutdown)
                for client in clients:
                    client.setblocking(True)
                    client.settimeout(30)
                    client.sendall(b"GET /images_en/cat.jpg HTTP/1.0\r\n\r\n")
                for client in clients:
                    answer = self.read_all(client)
                    self.assertTrue(answer.startswith(b"HTTP/1.0 200 "), answer[:40])
                    self.assertTrue(answer.endswith(PICTURE))
            finally:
                for client in clients:
                    client.close()
                server.server_close()

    @staticmethod
    def connect(port):
        client = socket.socket()
        client.setblocking(False)
        client.connect_ex(("127.0.0.1", port))
        return client

    @staticmethod
    def connected(clients, bound_seconds=10):
        """How many of the clients' connections are established, waiting at most the bound for them."""
        waiting = list(clients)
        established = 0
        while waiting:
            _, writable, _ = select.select([], waiting, [], bound_seconds)
            if not writable:
                break
            for client in writable:
                waiting.remove(client)
                established += client.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR) == 0
        return established

    @staticmethod
    def read_all(client):
        chunks = []
        while chunk := client.recv(65536):
            chunks.append(chunk)
        client.close()
        return b"".join(chunks)


class TakenPortTest(unittest.TestCase):
    """The server started on a port that another program holds."""

    def run_server(self, *arguments):
        return subprocess.Popen([sys.executable, os.path.join(REPOSITORY, "tools", "content_server.py"),
                                 "--root", self.root.name, *arguments],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(self.root.name, "images_en"))
        with open(os.path.join(self.root.name, "images_en", "images_en.txt"), "wb") as out:
            out.write(WORDS)
        self.holder = held_port()
        self.port = self.holder.getsockname()[1]

    def tearDown(self):
        self.holder.close()
        self.root.cleanup()

    def test_says_so_in_one_line(self):
        server = self.run_server("--port", str(self.port))
        out, err = server.communicate(timeout=60)
        self.assertNotEqual(server.returncode, 0)
        self.assertEqual(len(err.splitlines()), 1, err)
        self.assertIn(f"port {self.port} is in use", err)

    def test_takes_a_free_port_when_asked_and_writes_its_address(self):
        with tempfile.TemporaryDirectory() as scratch:
            address_file = os.path.join(scratch, "address")
            server = self.run_server("--port", str(self.port), "--any-free-port", "--address-file", address_file)
            try:
                address = self.wait_for_address(server, address_file)
                self.assertTrue(address.startswith("http://127.0.0.1:"), address)
                port = int(address.rsplit(":", 1)[1])
                self.assertNotEqual(port, self.port)
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
                connection.request("GET", "/images_en/images_en.txt")
                self.assertEqual(connection.getresponse().read(), WORDS)
                connection.close()
            finally:
                server.terminate()
                _, err = server.communicate(timeout=60)
            self.assertIn(f"port {self.port} is in use", err.splitlines()[0])
            self.assertIn(address, err.splitlines()[0])
            self.assertNotIn("Traceback", err)

    @staticmethod
    def wait_for_address(server, address_file):
        """The address the server wrote once it listened; empty when it ended first."""
        while server.poll() is None:
            if os.path.exists(address_file):
                with open(address_file) as written:
                    return written.read().strip()
            threading.Event().wait(0.05)
        return ""


class PlayCommandTest(unittest.TestCase):
    """scripts/play.sh with a stand-in for Java that fetches the word list from the address it is given."""

    def play(self, extra_environment):
        with tempfile.TemporaryDirectory() as scratch:
            java = os.path.join(scratch, "jdk", "bin", "java")
            os.makedirs(os.path.dirname(java))
            with open(java, "w") as out:
                out.write("#!/bin/sh\n"
                          "echo \"$LEXIVIEW_CONTENT_URL\" > \"$PLAY_TEST_OUT/url\"\n"
                          "curl -sS --max-time 30 -o \"$PLAY_TEST_OUT/list\" "
                          "\"$LEXIVIEW_CONTENT_URL/images_en/images_en.txt\" || true\n")
            os.chmod(java, 0o755)
            environment = dict(os.environ, JAVA_HOME=os.path.join(scratch, "jdk"), PLAY_TEST_OUT=scratch,
                               LEXIVIEW_SETTINGS=os.path.join(scratch, "no-settings.conf"),
                               LEXIVIEW_STORE_SECRET="a secret of the test", XDG_CONFIG_HOME=scratch)
            environment.pop("LEXIVIEW_CONTENT_URL", None)
            environment.update(extra_environment)
            played = subprocess.run(["bash", os.path.join(REPOSITORY, "scripts", "play.sh")], env=environment,
                                    capture_output=True, text=True, timeout=120)
            self.assertEqual(played.returncode, 0, played.stderr)
            with open(os.path.join(scratch, "url")) as url:
                given = url.read().strip()
            fetched = b""
            if os.path.exists(os.path.join(scratch, "list")):
                with open(os.path.join(scratch, "list"), "rb") as listed:
                    fetched = listed.read()
            return given, fetched, played.stderr

    def test_a_taken_port_gives_the_game_the_servers_free_one(self):
        with open(os.path.join(REPOSITORY, "content", "images_en", "images_en.txt"), "rb") as shipped:
            words = shipped.read()
        holder = held_port()
        port = holder.getsockname()[1]
        try:
            given, fetched, err = self.play({"LEXIVIEW_CONTENT_PORT": str(port)})
        finally:
            holder.close()
        self.assertTrue(given.startswith("http://127.0.0.1:"), given)
        self.assertNotEqual(given, f"http://127.0.0.1:{port}")
        self.assertEqual(fetched, words, "the game's list comes from its own server")
        self.assertNotIn("Traceback", err)
        self.assertEqual(len([line for line in err.splitlines() if f"port {port} is in use" in line]), 1, err)

    def test_a_content_address_the_player_set_stays(self):
        given, _, _ = self.play({"LEXIVIEW_CONTENT_URL": "http://127.0.0.1:9"})
        self.assertEqual(given, "http://127.0.0.1:9")


if __name__ == "__main__":
    unittest.main()
