// The page's tests in Debian's Chromium, headless, on the folder `make web`
// wrote (NAVILO_WEB), opened from a file: address as from a USB stick.
const { defineConfig } = require("@playwright/test");

const root = typeof process.getuid === "function" && process.getuid() === 0;

module.exports = defineConfig({
  testDir: "tests",
  testMatch: "*.test.js",
  timeout: 90000,
  workers: 3,
  fullyParallel: true,
  reporter: [["list"]],
  use: {
    browserName: "chromium",
    launchOptions: {
      executablePath: process.env.NAVILO_CHROMIUM || "/usr/bin/chromium",
      args: root ? ["--no-sandbox"] : [],
    },
    viewport: { width: 1280, height: 1024 },
    acceptDownloads: true,
  },
});
