-- The test archive's PostgreSQL roles, least privilege. Run it as the archive's owner in the
-- archive's database, after the schema exists (the first import or save by the owner makes it):
--
--     psql "postgresql://owner@server/kts812_arsiv" -f scripts/archive-grants.sql
--
-- and run it again after a program update that brought a new schema version. Then give people
-- and stations their role, e.g.  CREATE ROLE station3 LOGIN IN ROLE kts_archive_station;
--
-- kts_archive_reader:  searches and reads the history (the archive window, kts-tool archive search
--                      and history): SELECT only.
-- kts_archive_station: records the saves and imports of a station: adds and updates tests, adds
--                      history rows; never deletes a test nor changes or removes a history row, and
--                      cannot change the schema (the owner migrates it).
DO $$
BEGIN
    CREATE ROLE kts_archive_reader NOLOGIN;
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;
DO $$
BEGIN
    CREATE ROLE kts_archive_station NOLOGIN;
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;

DO $$
BEGIN
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO kts_archive_reader, kts_archive_station',
                   current_database());
END $$;
GRANT USAGE ON SCHEMA public TO kts_archive_reader, kts_archive_station;

GRANT SELECT ON schema_migrations, tests, details, records, history, test_view TO kts_archive_reader;

GRANT SELECT ON schema_migrations, tests, details, records, history, test_view TO kts_archive_station;
GRANT INSERT, UPDATE ON tests, details, records TO kts_archive_station;
GRANT INSERT ON history TO kts_archive_station;
GRANT USAGE ON SEQUENCE history_id_seq TO kts_archive_station;
