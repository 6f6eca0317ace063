// A static server for the browser build's site on a loopback port, which a test can stop
// and start again on the same port (the offline test).
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".json": "application/json",
  ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".woff": "font/woff", ".bin": "application/octet-stream",
};

class SiteServer {
  constructor(root) {
    this.root = path.resolve(root);
    this.port = 0;
    this.server = null;
    this.requests = 0;
  }

  start() {
    this.server = http.createServer((req, res) => {
      this.requests++;
      const url = new URL(req.url, "http://localhost");
      let rel = decodeURIComponent(url.pathname);
      if (rel.endsWith("/")) rel += "index.html";
      const file = path.join(this.root, path.normalize(rel));
      if (!file.startsWith(this.root + path.sep)) {
        res.writeHead(403).end();
        return;
      }
      fs.readFile(file, (err, data) => {
        if (err) {
          res.writeHead(404).end();
          return;
        }
        res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                             "Cache-Control": "no-cache" });
        res.end(data);
      });
    });
    return new Promise((resolve, reject) => {
      this.server.once("error", reject);
      this.server.listen(this.port, "127.0.0.1", () => {
        this.port = this.server.address().port;
        resolve(`http://127.0.0.1:${this.port}/`);
      });
    });
  }

  stop() {
    return new Promise((resolve) => {
      if (!this.server) return resolve();
      this.server.closeAllConnections?.();
      this.server.close(() => resolve());
      this.server = null;
    });
  }
}

module.exports = { SiteServer };
