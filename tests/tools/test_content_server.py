"""The local content server: serves files of its folder, refuses everything outside it."""

import http.client
import os
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import content_server  # noqa: E402


class ContentServerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        base = self.folder.name
        self.root = os.path.join(base, "content")
        os.makedirs(os.path.join(self.root, "images_en"))
        with open(os.path.join(self.root, "images_en", "images_en.txt"), "wb") as out:
            out.write(b"CAT CATXYZABCDEFGH a.jpg b.jpg c.jpg d.jpg\n")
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
        self.assertEqual(body, b"CAT CATXYZABCDEFGH a.jpg b.jpg c.jpg d.jpg\n")

    def test_refuses_what_is_not_a_file_of_the_folder(self):
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/images_en/../../secret.txt", "/link.txt",
                     "/images_en/", "/missing.jpg"]:
            with self.subTest(path=path):
                status, body = self.get(path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"outside", body)


if __name__ == "__main__":
    unittest.main()
