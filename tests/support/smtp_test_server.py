#!/ usr / bin / env python3
"""SMTP server for the mail tests: TLS from the first byte, AUTH LOGIN, mails kept as files.

Usage: smtp_test_server.py PORT CERT KEY MAILDIR USER PASSWORD REFUSED_RCPT
Prints "ready" once it listens on 127.0.0.1:PORT, and runs until stdin closes.
"""
import pathlib
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Handler:
    def __init__(self, maildir, refused):
        self.maildir = pathlib.Path(maildir)
        self.refused = refused
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address == self.refused:
            return "550 5.1.1 Alici bulunamadi"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        (self.maildir / f"{self.count}.eml").write_bytes(envelope.original_content)
        (self.maildir / f"{self.count}.rcpt").write_text("\n".join(envelope.rcpt_tos))
        return "250 OK"


class Authenticator:
    def __init__(self, user, password):
        self.user = user.encode()
        self.password = password.encode()

    def __call__(self, server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == self.user
              and auth_data.password == self.password)
#handled = False : the server answers the refusal with 535 itself.
        return AuthResult(success=ok, handled=False)


def main():
    port, cert, key, maildir, user, password, refused = sys.argv[1:8]
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    controller = Controller(Handler(maildir, refused), hostname="127.0.0.1", port=int(port),
                            ssl_context=context, authenticator=Authenticator(user, password),
                            auth_require_tls=False, decode_data=False)
    controller.start()
    print("ready", flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
