// Opens the studio page in headless Chromium, signs in with the admin token, waits for the
// charts and writes a screenshot. Prints the funnel chart's box in the screenshot as JSON.
//   node tests/server/dashboard_shot.js URL TOKEN OUT.png
'use strict';
const path = require('path');
const {createRequire} = require('module');
const requireTools = createRequire(path.resolve(__dirname, '../../tools/browser/package.json'));
const puppeteer = requireTools('puppeteer-core');

async function main() {
    const [url, token, out] = process.argv.slice(2);
    const args = ['--headless=new', '--disable-gpu', '--hide-scrollbars'];
    // Chromium's sandbox cannot start as root; only then is it turned off.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        args,
        defaultViewport: {width: 1280, height: 1100, deviceScaleFactor: 1},
    });
    try {
        const page = await browser.newPage();
        const failed = [];
        page.on('requestfailed', r => failed.push(r.url()));
        page.on('request', r => {
            if (!r.url().startsWith(url.replace(/\/dashboard\/.*$/, '')))
                failed.push('outside: ' + r.url());
        });
        await page.goto(url, {waitUntil: 'load'});
        await page.type('#token', token);
        await page.click('#login button');
        await page.waitForFunction(() => document.body.dataset.ready, {timeout: 15000});
        const ready = await page.evaluate(() => document.body.dataset.ready);
        if (ready !== 'yes')
            throw new Error(
                'the page did not load its data: ' +
                await page.$eval('#status', e => e.textContent));
        await page.screenshot({path: out});
        const box = await page.$eval('#funnel', e => {
            const r = e.getBoundingClientRect();
            return {x: r.x, y: r.y, width: r.width, height: r.height};
        });
        console.log(JSON.stringify({funnel: box, failed}));
    } finally {
        await browser.close();
    }
}

main().catch(e => {
    console.error(e.message);
    process.exit(1);
});
